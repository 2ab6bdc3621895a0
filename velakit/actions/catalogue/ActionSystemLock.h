/*
 * Holds one three-way switch per system, which Run applies in a single pass. As the switches start
 * at NoChange and changeMovementMethod starts false, a newly made action alters nothing until it
 * is configured.
 */
#pragma once
// Turns the framework's systems (cursor, input, interactions, menus, movement ...) on or off,
// and may change the movement method for the rest of the session (not saved).

#include "velakit/actions/Action.h"
#include "velakit/core/SettingsManager.h"

namespace Vela {

class ActionSystemLock : public Action {
public:
    // Enabled is 0, so a zeroed value would turn a system on; the fields below therefore name
    // NoChange explicitly.
    enum class LockType : int32_t { Enabled = 0, Disabled = 1, NoChange = 2 };

    bool changeMovementMethod = false;
    // Read only while changeMovementMethod is true.
    MovementMethod newMovementMethod = MovementMethod::PointAndClick;
    LockType cursorLock = LockType::NoChange;
    LockType inputLock = LockType::NoChange;
    LockType interactionLock = LockType::NoChange;
    LockType draggableLock = LockType::NoChange;
    LockType menuLock = LockType::NoChange;
    LockType movementLock = LockType::NoChange;
    LockType cameraLock = LockType::NoChange;
    LockType triggerLock = LockType::NoChange;
    LockType playerLock = LockType::NoChange;
    // Disabled sets the manual save lock on the player menus; this one does not go through the
    // StateHandler.
    LockType saveLock = LockType::NoChange;
    // Has no effect when the input method is TouchScreen.
    LockType keyboardGameplayMenusLock = LockType::NoChange;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::Engine; }
    std::string_view Title() const override { return "Manage systems"; }
    std::string_view Description() const override {
        return "Enables and disables individual systems within Velakit, such as Interactions. Can "
               "also be used to change the 'Movement method', as set in the Settings Manager, but "
               "note that this change will not be recorded in save games.";
    }
    float Run() override;
};

}  // namespace Vela
