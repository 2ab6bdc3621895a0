#pragma once
// Turns taps and clicks into hotspot interactions (game engine object): finds the hotspot under
// the pointer with a ray from the main camera on the hotspot layer, applies the interaction
// method's tap rules, chooses the button and runs it with its parameters filled. When no button
// answers a held item, the unhandled lists run instead.
//
// Only one interaction routine runs at a time: a new click stops the previous one. Moving the
// player goes through the characters interface and is skipped without a player.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "velakit/interaction/Hotspot.h"
#include "velakit/inventory/InvInstance.h"

namespace Vela {

class ActionListAsset;
struct InvItem;
class Menu;

class PlayerInteraction final : public Engine::Component {
public:
    /// True while an interaction is being prepared (gameplay is blocked meanwhile).
    bool inPreInteractionCutscene = false;
    std::string interactionLabel;
    /// Set by game code when hotspots are found by custom script.
    Engine::Ref<Hotspot> manualHotspot;
    bool ignoreInputThisFrame = false;
    int32_t lastClickedCursorID = -1;

    // Per-frame work, called by the state handler.
    void UpdateInteractionLabel();
    /// Detects the hotspot and dispatches the frame's tap by the interaction method.
    void UpdateInteraction();
    void UpdateInventory() {}

    /// The hotspot under the pointer (by the settings' detection), or none.
    Hotspot* CheckForHotspots();
    void SetActiveHotspot(Hotspot* newHotspot);
    Hotspot* GetActiveHotspot() const { return hotspot_.Get(); }
    Hotspot* GetLastOrActiveHotspot() const;
    /// Deselects the selected hotspot (at once when `isInstant`).
    void DeselectHotspot(bool isInstant = false);

    void ContextSensitiveClick();
    /// The tap rules with interaction menus: a tap selects the hotspot and opens its menus.
    void ChooseHotspotThenInteractionClick();
    /// The tap rules when the interaction (the cursor) is chosen before the hotspot.
    void ChooseInteractionThenHotspotClick();
    /// Runs the interaction the cycled icon shows on `target`.
    void ClickHotspotToInteract(Hotspot* target);
    /// An icon chosen in an interaction menu: runs that use interaction of the menu's hotspot,
    /// or uses `item` on it when the entry is an item.
    void ClickInteractionIcon(Menu* menu, int32_t iconID, const InvInstancePtr& item = nullptr);
    /// Decides what a click on the active hotspot means and runs it.
    void HandleInteraction();
    /// Chooses the active (or clicked) hotspot's button for the interaction and runs it.
    void ClickButton(InteractionType type, int32_t selectedCursorID,
                     const InvInstancePtr& selectedInvInstance, Hotspot* clickedHotspot = nullptr);
    void UseHotspot(Hotspot* target, int32_t cursorID = -1);
    void ExamineHotspot(Hotspot* target);
    void UseInventoryOnHotspot(Hotspot* target, const InvInstancePtr& instance,
                               bool requireCarry = false);
    /// Runs `list` (with the hotspot's object as its first parameter when `passHotspot`).
    void RunUnhandledHotspotInteraction(ActionListAsset* list, Hotspot* target, bool passHotspot);
    /// Stops the interaction routine.
    void StopInteraction();
    /// Stops the player's approach to a hotspot, and the interaction waiting for it.
    void StopMovingToHotspot();
    /// The hotspot the player is walking to or turning to face before interacting, or none.
    Hotspot* GetHotspotMovingTo() const { return hotspotMovingTo_.Get(); }
    /// The interaction the cycling icons show on the active hotspot.
    int32_t InteractionIndex() const { return interactionIndex_; }
    void SetInteractionIndex(int32_t index);
    /// Steps the index on the active hotspot, which remembers it.
    void SetNextInteraction();
    void SetPreviousInteraction();
    /// The button being run, or none.
    const Button* ActiveButton() const { return button_; }
    /// Whether a found hotspot may become active: the player is inside its boundary and, with
    /// the settings' `autoDisableUnhandledHotspots`, it answers the held item.
    bool CheckHotspotValid(const Hotspot& candidate) const;
    /// The physics layers the pointer's ray is cast against.
    uint32_t HotspotLayerMask() const;

protected:
    void OnDisable() override;

private:
    Engine::Routine UseObject(InvInstancePtr invInstance, Engine::Ref<Hotspot> target,
                              bool doubleClicked);
    /// Moves or turns the player as the button asks; returns the point it walks to.
    Engine::Vector3 StartApproach(const Button& chosen, Hotspot& target, bool doubleClicked);
    /// True when a tap should be treated with the double-tap rules.
    bool CanDoDoubleTap() const;
    /// The selection part of a tap: deselect on nothing, select another; true when the tap was
    /// a second tap on the active hotspot in double-tap mode.
    bool ProcessTap(Hotspot* tapped, bool doubleTap);
    void FillParameters(const Button& chosen, Hotspot& target, const InvInstance* invInstance);

    Engine::Ref<Hotspot> hotspot_;
    Engine::Ref<Hotspot> lastHotspot_;
    Engine::Ref<Hotspot> hotspotMovingTo_;
    std::vector<Engine::Vector3> path_;
    Button* button_ = nullptr;
    int32_t interactionIndex_ = -1;
    Engine::RoutineHandle routine_{};
    // What the label was last built for.
    const Hotspot* labelHotspot_ = nullptr;
    int32_t labelItemID_ = -1;
    uint32_t labelVersion_ = 0;
};

}  // namespace Vela
