/*
 * Applies a set of switches to the framework in a single call, with no waiting. Most go to the
 * StateHandler through one helper, while the movement method, the manual save lock and keyboard
 * menu control are written to their own managers. A manager that is absent is passed over and the
 * rest still take effect.
 */
#include "velakit/actions/catalogue/ActionSystemLock.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/menus/PlayerMenus.h"

namespace Vela {

void ActionSystemLock::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("changeMovementMethod", changeMovementMethod);
    v.Field("newMovementMethod", newMovementMethod);
    v.Field("cursorLock", cursorLock);
    v.Field("inputLock", inputLock);
    v.Field("interactionLock", interactionLock);
    v.Field("draggableLock", draggableLock);
    v.Field("menuLock", menuLock);
    v.Field("movementLock", movementLock);
    v.Field("cameraLock", cameraLock);
    v.Field("triggerLock", triggerLock);
    v.Field("playerLock", playerLock);
    v.Field("saveLock", saveLock);
    v.Field("keyboardGameplayMenusLock", keyboardGameplayMenusLock);
}

float ActionSystemLock::Run() {
    SettingsManager* settings = KickStarter::settingsManager();
    if (changeMovementMethod && settings != nullptr) {
        // The input component reads the method every frame, so its cursor lock follows.
        settings->movementMethod = newMovementMethod;
    }
    if (StateHandler* handler = KickStarter::stateHandler()) {
        // Takes the setter as a member pointer so that every system follows one rule: NoChange
        // makes no call at all, Enabled passes true and Disabled passes false.
        auto apply = [handler](LockType lock, void (StateHandler::*set)(bool)) {
            if (lock != LockType::NoChange) {
                (handler->*set)(lock == LockType::Enabled);
            }
        };
        apply(cursorLock, &StateHandler::SetCursorSystem);
        apply(inputLock, &StateHandler::SetInputSystem);
        apply(interactionLock, &StateHandler::SetInteractionSystem);
        apply(draggableLock, &StateHandler::SetDraggableSystem);
        apply(menuLock, &StateHandler::SetMenuSystem);
        apply(movementLock, &StateHandler::SetMovementSystem);
        apply(cameraLock, &StateHandler::SetCameraSystem);
        apply(triggerLock, &StateHandler::SetTriggerSystem);
        apply(playerLock, &StateHandler::SetPlayerSystem);
    }
    if (saveLock != LockType::NoChange) {
        if (PlayerMenus* menus = KickStarter::playerMenus()) {
            // The sense is reversed here, because the setter takes a lock and not an on switch:
            // Disabled passes true and Enabled passes false.
            menus->SetManualSaveLock(saveLock == LockType::Disabled);
        }
    }
    // Keyboard menu control is left as it is under touch input. Without a settings manager, touch
    // is false and the change still goes through.
    const bool touch = settings != nullptr && settings->inputMethod == InputMethod::TouchScreen;
    if (!touch && keyboardGameplayMenusLock != LockType::NoChange) {
        if (PlayerInput* input = KickStarter::playerInput()) {
            input->canKeyboardControlMenusDuringGameplay =
                keyboardGameplayMenusLock == LockType::Enabled;
        }
    }
    return 0;
}

}  // namespace Vela
