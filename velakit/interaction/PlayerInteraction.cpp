/*
 * Finds the hotspot under the pointer or near the player, keeps it selected, and turns a click on
 * it into a running interaction. The per-frame update picks a click handler by interaction method;
 * the handlers change the selection first and then pass the click on to ClickButton. That stops
 * the previous routine, chooses a button into button_ and starts UseObject, which moves the player
 * over several steps before it runs the interaction. The selection, button_, hotspotMovingTo_ and
 * the routine handle are shared by these steps, so the order in which they are read and cleared
 * matters.
 */
#include "velakit/interaction/PlayerInteraction.h"

#include <cmath>

#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/Interaction.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/characters/NavigationManager.h"
#include "velakit/characters/Player.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/input/CursorManager.h"
#include "velakit/input/PlayerCursor.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/interaction/DetectHotspots.h"
#include "velakit/inventory/InvItem.h"
#include "velakit/inventory/InventoryManager.h"
#include "velakit/inventory/RuntimeInventory.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/save/ConstantID.h"
#include "velakit/variables/Variables.h"

namespace Vela {

namespace {

// Without settings the answer is ContextSensitive, so UpdateInteraction still has a handler to
// run.
InteractionMethod Method() {
    const SettingsManager* settings = KickStarter::settingsManager();
    return settings != nullptr ? settings->interactionMethod : InteractionMethod::ContextSensitive;
}

// The static empty pointer gives the function something lasting to refer to when there is no
// inventory. The result is a reference, so a caller that goes on to change the selection takes its
// own copy first, as HandleInteraction does.
const InvInstancePtr& HeldInstance() {
    static const InvInstancePtr none;
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    return inventory != nullptr ? inventory->SelectedInstance() : none;
}

// A double click counts as a tap too, so callers that need to tell the two apart must look at the
// state itself.
bool IsTap(MouseState state) {
    return state == MouseState::SingleClick || state == MouseState::DoubleClick;
}

bool IsTouch() {
    const SettingsManager* settings = KickStarter::settingsManager();
    return settings != nullptr && settings->inputMethod == InputMethod::TouchScreen;
}

bool MouseOverMenu() {
    const PlayerMenus* menus = KickStarter::playerMenus();
    return menus != nullptr && menus->IsMouseOverMenu();
}

void CloseInteractionMenus() {
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->CloseInteractionMenus();
    }
}

// Height is left out, so a marker above or below the player's origin does not keep the player out
// of range: dx 3 and dz 4 give 5 whatever the two y values are.
float FlatDistance(const Engine::Vector3& a, const Engine::Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Gives a list parameter the hotspot or the used item, as the parameter's type takes it.
void SetHotspotParameter(ActionParameter& parameter, Hotspot& target) {
    Engine::SceneObject& object = target.Owner();
    if (parameter.parameterType == ParameterType::GameObject) {
        if (const ConstantID* id = object.GetComponent<ConstantID>()) {
            // The constant ID goes along with the object when there is one; without it the object
            // is still set and only a warning is logged.
            parameter.SetValue(&object, id->constantID);
        } else {
            parameter.SetValue(&object);
            VelaDebug::LogWarning("Cannot set the value of parameter " +
                                  std::to_string(parameter.ID) + " ('" + parameter.label +
                                  "') as " + object.name + " has no Constant ID component.");
        }
    } else if (parameter.parameterType == ParameterType::ComponentVariable) {
        // An object without Variables leaves the parameter at the value it had. A missing Constant
        // ID is passed as 0, with no warning here.
        if (Variables* variables = object.GetComponent<Variables>()) {
            const ConstantID* id = object.GetComponent<ConstantID>();
            parameter.SetValue(variables, id != nullptr ? id->constantID : 0);
        }
    }
}

}  // namespace

// Per frame ---------------------------------------------------------------------------------------

void PlayerInteraction::UpdateInteractionLabel() {
    Hotspot* active = hotspot_.Get();
    const InvInstancePtr& held = HeldInstance();
    // -1 stands for no held item, which lets one integer comparison notice an item being picked
    // up, swapped or put away.
    const int32_t heldID = InvInstance::IsValid(held) ? held->ItemID() : -1;
    // Rebuilt only when what it shows may have changed, so a steady frame builds no text.
    if (active == labelHotspot_ && heldID == labelItemID_ &&
        Hotspot::LabelVersion() == labelVersion_) {
        return;
    }
    // The three keys are stored before the branches below, so an empty label counts as built too
    // and the next frame can return early.
    labelHotspot_ = active;
    labelItemID_ = heldID;
    labelVersion_ = Hotspot::LabelVersion();
    if (active == nullptr) {
        interactionLabel.clear();
        return;
    }
    if (heldID >= 0) {
        Button* invButton = active->GetInvButton(heldID);
        // When the hotspot has no button for the held item, the label falls back to the hotspot's
        // plain name.
        interactionLabel = invButton != nullptr ? invButton->GetFullLabel(*active, held.get(), 0)
                                                : active->GetName(0);
        return;
    }
    interactionLabel = active->GetFullLabel(0);
}

void PlayerInteraction::UpdateInteraction() {
    const StateHandler* handler = KickStarter::stateHandler();
    if (handler != nullptr && !handler->IsInGameplay()) {
        // Cleared here as well, so a request to ignore input does not outlast a cutscene and
        // swallow the first click after it.
        ignoreInputThisFrame = false;
        return;
    }
    switch (Method()) {
        case InteractionMethod::ContextSensitive:
            ContextSensitiveClick();
            break;
        case InteractionMethod::ChooseHotspotThenInteraction:
            ChooseHotspotThenInteractionClick();
            break;
        case InteractionMethod::ChooseInteractionThenHotspot:
            ChooseInteractionThenHotspotClick();
            break;
        case InteractionMethod::CustomScript:
            break;  // game code calls UseHotspot and the like
    }
    // Cleared after the handler has run, not before: ClickButton tests the flag, so one set before
    // this update blocks that handler's clicks and is gone by the next frame.
    ignoreInputThisFrame = false;
}

// Returns the hotspot that could be selected now, or null, and leaves the selection alone. The
// callers pass the result to SetActiveHotspot or ProcessTap, where null means deselect.
Hotspot* PlayerInteraction::CheckForHotspots() {
    const SettingsManager* settings = KickStarter::settingsManager();
    if (settings == nullptr || MouseOverMenu()) {
        return nullptr;  // a menu under the pointer hides what is behind it
    }
    switch (settings->hotspotDetection) {
        case HotspotDetection::MouseOver: {
            const PlayerInput* input = KickStarter::playerInput();
            const MainCamera* camera = KickStarter::mainCamera();
            if (input == nullptr || camera == nullptr) {
                return nullptr;
            }
            const Engine::Ray ray = camera->ScreenPointToRay(input->GetMousePosition());
            Engine::RaycastHit hit;
            // A single hit is looked at. If its object has no usable Hotspot the answer is null,
            // and nothing further along the ray is tried.
            if (!Engine::Physics::Raycast(ray, hit, settings->hotspotRaycastLength,
                                          HotspotLayerMask()) ||
                hit.object == nullptr) {
                return nullptr;
            }
            Hotspot* found = hit.object->GetComponent<Hotspot>();
            return found != nullptr && found->Enabled() && CheckHotspotValid(*found) ? found
                                                                                     : nullptr;
        }
        case HotspotDetection::PlayerVicinity: {
            const Player* player = KickStarter::player();
            DetectHotspots* detector = player != nullptr ? player->HotspotDetector() : nullptr;
            if (detector == nullptr) {
                VelaDebug::LogWarning(
                    "Both a Player and a Hotspot Detector on that Player are required for "
                    "Hotspots to be detected by 'Player Vicinity'");
                return nullptr;
            }
            // The detector on the player has already made its choice; if that one fails the
            // validity test, no other nearby hotspot is taken instead.
            Hotspot* found = detector->GetSelected();
            return found != nullptr && CheckHotspotValid(*found) ? found : nullptr;
        }
        case HotspotDetection::CustomScript: {
            Hotspot* manual = manualHotspot.Get();
            return manual != nullptr && CheckHotspotValid(*manual) ? manual : nullptr;
        }
    }
    return nullptr;
}

// Two tests apply in turn: the player must be within the hotspot's boundary, and the held item, if
// the settings ask for it, must have an interaction there.
bool PlayerInteraction::CheckHotspotValid(const Hotspot& candidate) const {
    if (!candidate.PlayerIsWithinBoundary()) {
        return false;
    }
    const SettingsManager* settings = KickStarter::settingsManager();
    const InvInstancePtr& held = HeldInstance();
    if (settings != nullptr && settings->autoDisableUnhandledHotspots &&
        InvInstance::IsValid(held)) {
        // With autoDisableUnhandledHotspots on, a hotspot that does not answer the held item
        // cannot be found by CheckForHotspots, so it is neither highlighted nor clickable until
        // the item is put away.
        return candidate.HasInventoryInteraction(held->Item());
    }
    return true;
}

uint32_t PlayerInteraction::HotspotLayerMask() const {
    const SettingsManager* settings = KickStarter::settingsManager();
    if (settings == nullptr) {
        // Bit 0 alone: without settings the ray looks at layer 0.
        return 1u;
    }
    uint32_t mask = 0;
    for (const std::string* name : {&settings->hotspotLayer, &settings->distantHotspotLayer}) {
        // A name that is no layer gives a negative number and is skipped, since shifting by a
        // negative count is undefined. If neither name is known the mask stays 0.
        if (const int32_t layer = Engine::Layers::NameToLayer(*name); layer >= 0) {
            // Each layer number becomes one bit: layers 8 and 9 give 256 | 512 = 768. Two equal
            // names just set the same bit twice.
            mask |= 1u << static_cast<uint32_t>(layer);
        }
    }
    return mask;
}

// Selection ---------------------------------------------------------------------------------------

void PlayerInteraction::SetActiveHotspot(Hotspot* newHotspot) {
    Hotspot* old = hotspot_.Get();
    // Hovering calls this each frame with the same hotspot, and the early return keeps Select and
    // Deselect from being repeated.
    if (old == newHotspot) {
        return;
    }
    if (old != nullptr) {
        old->Deselect();
        // The hotspot just left is remembered even when nothing new is selected, for
        // GetLastOrActiveHotspot.
        lastHotspot_ = old;
    }
    hotspot_ = newHotspot;
    if (newHotspot != nullptr) {
        // Select comes after hotspot_ is set, so code it reaches that asks for the active hotspot
        // gets the new one.
        newHotspot->Select();
    }
}

// UseObject deselects the hotspot before its interaction runs, so the fallback lets that
// interaction still find out which hotspot it belongs to. The result is null if neither reference
// holds a live hotspot.
Hotspot* PlayerInteraction::GetLastOrActiveHotspot() const {
    if (Hotspot* active = hotspot_.Get()) {
        return active;
    }
    return lastHotspot_.Get();
}

void PlayerInteraction::DeselectHotspot(bool isInstant) {
    Hotspot* old = hotspot_.Get();
    // With nothing selected, lastHotspot_ keeps its earlier value and is not overwritten with
    // null.
    if (old == nullptr) {
        return;
    }
    if (isInstant) {
        old->DeselectInstant();
    } else {
        old->Deselect();
    }
    lastHotspot_ = old;
    hotspot_ = nullptr;
}

// Interaction cycling -------------------------------------------------------------------------

void PlayerInteraction::SetInteractionIndex(int32_t index) {
    // The index counts use buttons first and matching items after them; -1 means none chosen. A
    // copy is kept on the active hotspot, from which ChooseHotspotThenInteractionClick restores it
    // on the next visit.
    interactionIndex_ = index;
    if (Hotspot* active = hotspot_.Get()) {
        active->lastInteractionIndex = index;
    }
}

// The cycle runs through the enabled use buttons and then the player's items that the hotspot
// answers (as last built for its interaction menus).
void PlayerInteraction::SetNextInteraction() {
    if (Hotspot* active = hotspot_.Get()) {
        // The false asks for the list as it stands. ClickHotspotToInteract reads the same list, so
        // an index set here still points to the same item when it is clicked.
        const auto numInv =
            static_cast<int32_t>(active->GetMatchingInvInteractionData(false).NumMatching());
        SetInteractionIndex(active->GetNextInteraction(interactionIndex_, numInv));
    }
}

// Steps the other way over the same range, so the item count has to come from the same unrebuilt
// list as in SetNextInteraction.
void PlayerInteraction::SetPreviousInteraction() {
    if (Hotspot* active = hotspot_.Get()) {
        const auto numInv =
            static_cast<int32_t>(active->GetMatchingInvInteractionData(false).NumMatching());
        SetInteractionIndex(active->GetPreviousInteraction(interactionIndex_, numInv));
    }
}

// The tap rules -----------------------------------------------------------------------------------

bool PlayerInteraction::CanDoDoubleTap() const {
    const SettingsManager* settings = KickStarter::settingsManager();
    if (settings == nullptr || settings->inputMethod != InputMethod::TouchScreen ||
        !settings->doubleTapHotspots) {
        return false;
    }
    // A dragged item switches double tapping off, because letting go of it has to reach the drop
    // handling further down in ContextSensitiveClick.
    return !InvInstance::IsValid(HeldInstance()) || !settings->inventoryDragDrop;
}

// True means that the tap should act, not just select. With doubleTap on, the first tap on a door
// selects it and returns false; the second finds it already active and returns true. With
// doubleTap off the result is false in both cases and only the selection changes.
bool PlayerInteraction::ProcessTap(Hotspot* tapped, bool doubleTap) {
    if (tapped == nullptr) {
        DeselectHotspot(false);
        return false;
    }
    if (tapped != hotspot_.Get()) {
        SetActiveHotspot(tapped);
        return false;
    }
    return doubleTap;
}

void PlayerInteraction::ContextSensitiveClick() {
    PlayerInput* input = KickStarter::playerInput();
    if (input == nullptr) {
        return;
    }
    const MouseState state = input->GetMouseState();
    const bool touch = IsTouch();

    // Double tapping replaces the rest of the method: hovering, dropping and right clicks are not
    // looked at in this mode.
    if (CanDoDoubleTap()) {
        if (IsTap(state) && ProcessTap(CheckForHotspots(), true)) {
            HandleInteraction();
        }
        return;
    }

    // A pointer that hovers selects what it is over; a finger selects only where it taps, or
    // where it lets go of a dragged item.
    const bool dropping = input->IsDroppingInventory();
    if (!touch) {
        SetActiveHotspot(CheckForHotspots());
    } else if (IsTap(state) || state == MouseState::RightClick || dropping) {
        ProcessTap(CheckForHotspots(), false);
    }
    // Read again here because the lines above may just have changed or cleared the selection.
    Hotspot* active = hotspot_.Get();
    if (active == nullptr || MouseOverMenu()) {
        return;
    }
    const InteractionMethod method = Method();
    // A hotspot marked IsRequiredToUse does not react to a single click under ContextSensitive; it
    // waits for the DoubleClick state tested below.
    const bool singleClickEnough =
        (active->doubleClickingHotspot != DoubleClickingHotspot::IsRequiredToUse &&
         method == InteractionMethod::ContextSensitive) ||
        (method == InteractionMethod::ChooseHotspotThenInteraction &&
         active->IsSingleInteraction());
    // Where a single click is enough, a double click gets here twice: SingleClick starts the
    // approach, then DoubleClick comes while hotspotMovingTo_ is set, and ClickButton takes it as
    // a wish to hurry.
    if ((state == MouseState::SingleClick && singleClickEnough) ||
        state == MouseState::DoubleClick || state == MouseState::RightClick || dropping) {
        const SettingsManager* settings = KickStarter::settingsManager();
        // A right click skips the cycling cursor so that HandleInteraction can turn it into an
        // examine. A held item skips it too, unless items are part of the cursor cycle.
        const bool cyclingCursor =
            settings != nullptr &&
            settings->selectInteractions == SelectInteractions::CyclingCursorAndClickingHotspot &&
            (!InvInstance::IsValid(HeldInstance()) || settings->cycleInventoryCursors) &&
            state != MouseState::RightClick;
        if (cyclingCursor) {
            ClickHotspotToInteract(active);
        } else {
            HandleInteraction();
        }
    }
}

void PlayerInteraction::ChooseHotspotThenInteractionClick() {
    const PlayerInput* input = KickStarter::playerInput();
    if (input == nullptr) {
        return;
    }
    PlayerMenus* menus = KickStarter::playerMenus();
    const bool menusOn = menus != nullptr && menus->IsInteractionMenuOn();
    const MouseState state = input->GetMouseState();
    if (!IsTap(state) && state != MouseState::RightClick && !input->IsDroppingInventory()) {
        // A hovering pointer shows what it is over while no menu is open; a finger only taps.
        if (!IsTouch() && !menusOn) {
            // Hovering stops changing the selection while an interaction menu is open, so the menu
            // and the active hotspot stay together as the pointer moves across the scene.
            SetActiveHotspot(CheckForHotspots());
        }
        return;
    }
    if (MouseOverMenu()) {
        return;  // the menu takes the tap
    }
    Hotspot* tapped = CheckForHotspots();
    if (tapped == nullptr) {
        const SettingsManager* settings = KickStarter::settingsManager();
        // A tap beside every hotspot closes the menus only if the settings allow it; otherwise the
        // menus and the selection both stay as they are.
        if (menusOn && settings != nullptr && settings->CanClickOffInteractionMenu()) {
            CloseInteractionMenus();
            DeselectHotspot(false);
        } else if (!menusOn) {
            DeselectHotspot(false);
        }
        return;
    }
    SetActiveHotspot(tapped);
    // There is nothing to choose with an item in hand or a single interaction, so the menu is
    // skipped.
    if (InvInstance::IsValid(HeldInstance()) || tapped->IsSingleInteraction()) {
        HandleInteraction();
        return;
    }
    // Has to follow SetActiveHotspot, as SetInteractionIndex also writes to the active hotspot and
    // would otherwise overwrite the index remembered by the one selected before.
    SetInteractionIndex(tapped->lastInteractionIndex);
    // Called for its effect: the list of matching items is rebuilt before the menus open, because
    // the cycling and clicking code later reads it without rebuilding.
    tapped->GetMatchingInvInteractionData(true);
    if (menus != nullptr) {
        menus->SetInteractionMenus(true, tapped, nullptr);
    }
}

void PlayerInteraction::ChooseInteractionThenHotspotClick() {
    const PlayerInput* input = KickStarter::playerInput();
    if (input == nullptr) {
        return;
    }
    const MouseState state = input->GetMouseState();
    if (!IsTouch()) {
        SetActiveHotspot(CheckForHotspots());
    } else if (IsTap(state)) {
        // The return value is not needed, as doubleTap is false. A finger's tap selects and,
        // further down, acts in the same frame.
        ProcessTap(CheckForHotspots(), false);
    }
    Hotspot* active = hotspot_.Get();
    if (active == nullptr || !IsTap(state) || MouseOverMenu()) {
        return;
    }
    // A held item goes before the chosen cursor: the tap uses the item even if an interaction icon
    // is selected.
    if (InvInstance::IsValid(HeldInstance())) {
        HandleInteraction();
        return;
    }
    // Without a chosen interaction the tap only shows what the hotspot is.
    const PlayerCursor* cursor = KickStarter::playerCursor();
    if (const int32_t cursorID = cursor != nullptr ? cursor->GetSelectedCursorID() : -1;
        cursorID >= 0) {
        ClickButton(InteractionType::Use, cursorID, nullptr);
    }
}

void PlayerInteraction::ClickHotspotToInteract(Hotspot* target) {
    if (target == nullptr) {
        return;
    }
    // A negative index means nothing was cycled to yet, so the first enabled use button is taken;
    // if there is none, the index may stay negative and HandleInteraction decides.
    const int32_t index =
        interactionIndex_ >= 0 ? interactionIndex_ : target->FindFirstEnabledInteraction();
    const auto numUse = static_cast<int32_t>(target->useButtons.size());
    // With 3 use buttons and 2 matching items, index 1 is a use button, index 4 is item 4 - 3 = 1,
    // and index 5 is past the end and goes to HandleInteraction.
    if (index >= 0 && index < numUse) {
        const Button& shown = target->useButtons[static_cast<size_t>(index)];
        // ClickButton finds use buttons by icon ID and reads a negative one as the first use
        // button, so a button without an icon cannot be asked for this way.
        if (shown.iconID >= 0) {
            ClickButton(InteractionType::Use, shown.iconID, nullptr, target);
            return;
        }
    } else if (const MatchingInvInteractionData& items =
                   target->GetMatchingInvInteractionData(false);
               index >= numUse && static_cast<size_t>(index - numUse) < items.NumMatching()) {
        ClickButton(InteractionType::Inventory, -1,
                    items.invInstances[static_cast<size_t>(index - numUse)], target);
        return;
    }
    HandleInteraction();
}

void PlayerInteraction::ClickInteractionIcon(Menu* /*menu*/, int32_t iconID,
                                             const InvInstancePtr& item) {
    const PlayerMenus* menus = KickStarter::playerMenus();
    // The menu's own hotspot comes first, because a pointer resting on the menu can already have
    // cleared the active one: CheckForHotspots returns null there.
    Hotspot* target = menus != nullptr ? menus->InteractionMenuHotspot() : nullptr;
    if (target == nullptr) {
        target = hotspot_.Get();
    }
    // A valid item decides the kind of click, and iconID is then not used.
    if (InvInstance::IsValid(item)) {
        ClickButton(InteractionType::Inventory, -1, item, target);
    } else {
        ClickButton(InteractionType::Use, iconID, nullptr, target);
    }
}

// Decides what a plain click means, in this order: the held item, an examine for a right click,
// the context use, and last the context look.
void PlayerInteraction::HandleInteraction() {
    Hotspot* active = hotspot_.Get();
    if (active == nullptr) {
        return;
    }
    const InvInstancePtr& held = HeldInstance();
    if (InvInstance::IsValid(held)) {
        // A copy, since held refers to the inventory's selection and ClickButton or SetNull may
        // change that while the item is still needed.
        const InvInstancePtr used = held;
        // Asked before the click, so the answer reflects the hotspot as the player clicked it and
        // not what the click may have set off.
        const bool defined = active->HasEnabledInvInteraction(used->ItemID());
        ClickButton(InteractionType::Inventory, -1, used);
        const SettingsManager* settings = KickStarter::settingsManager();
        // Which setting applies depends on whether the hotspot has an enabled interaction for the
        // item. With it and inventoryDisableDefined off, for example, this step leaves the item
        // selected.
        if (settings != nullptr &&
            (defined ? settings->inventoryDisableDefined : settings->inventoryDisableUnhandled)) {
            if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
                inventory->SetNull();
            }
        }
        return;
    }
    const PlayerInput* input = KickStarter::playerInput();
    const CursorManager* cursors = KickStarter::cursorManager();
    // A right click on a hotspot without a look interaction falls through to the ordinary use
    // below. Without a cursor manager, right clicks examine.
    if (input != nullptr && input->GetMouseState() == MouseState::RightClick &&
        active->HasContextLook() && (cursors == nullptr || cursors->RightClickExamines())) {
        ClickButton(InteractionType::Examine, -1, nullptr);
        return;
    }
    if (active->HasContextUse()) {
        ClickButton(InteractionType::Use, -1, nullptr);
    } else if (active->HasContextLook()) {
        ClickButton(InteractionType::Examine, -1, nullptr);
    }
    // A hotspot with neither (say its only use button is off) answers the tap with nothing:
    // the unhandled lists are for items that have no interaction here.
}

// Choosing and running the button -----------------------------------------------------------------

void PlayerInteraction::ClickButton(InteractionType type, int32_t selectedCursorID,
                                    const InvInstancePtr& selectedInvInstance,
                                    Hotspot* clickedHotspot) {
    // Returns before anything is stopped, so an interaction already under way goes on undisturbed.
    if (ignoreInputThisFrame) {
        return;
    }
    PlayerInput* input = KickStarter::playerInput();
    // A double click on the hotspot being approached hurries the approach along.
    const Hotspot* approached = hotspotMovingTo_.Get();
    // Must be worked out before the lines below: StopInteraction clears hotspotMovingTo_ and
    // ResetMouseClick takes away the mouse state, and both are needed here.
    const bool doubleClicked =
        approached != nullptr && input != nullptr &&
        input->GetMouseState() == MouseState::DoubleClick &&
        approached == (clickedHotspot != nullptr ? clickedHotspot : hotspot_.Get());
    inPreInteractionCutscene = false;
    // Ends the earlier UseObject, so two approaches never steer the player at once.
    StopInteraction();
    lastClickedCursorID = selectedCursorID;

    if (clickedHotspot != nullptr) {
        // Through the selection, so a hotspot selected before is dimmed and hears of it.
        SetActiveHotspot(clickedHotspot);
        // SetActiveHotspot has just stored the previously selected hotspot here; the clicked one
        // replaces it.
        lastHotspot_ = clickedHotspot;
    }
    Hotspot* target = hotspot_.Get();
    if (target == nullptr) {
        VelaDebug::LogWarning("Cannot process Hotspot interaction, because no Hotspot was set.");
        return;
    }
    if (Player* player = KickStarter::player()) {
        // Ends any walk in progress, including the approach whose routine was just stopped, before
        // a new one can begin.
        player->EndPath();
    }
    if (const SettingsManager* settings = KickStarter::settingsManager()) {
        const InteractionMethod method = settings->interactionMethod;
        if (method == InteractionMethod::ChooseHotspotThenInteraction &&
            settings->selectInteractions == SelectInteractions::CyclingCursorAndClickingHotspot) {
            if (settings->autoCycleWhenInteract) {
                // Moving the index on here does not change this click, because the search below
                // goes by the cursor ID and the item that were passed in.
                SetNextInteraction();
            } else {
                // With -1 the next click starts again from the first enabled interaction.
                SetInteractionIndex(-1);
            }
        } else if (method == InteractionMethod::ChooseInteractionThenHotspot &&
                   settings->autoCycleWhenInteract) {
            if (PlayerCursor* cursor = KickStarter::playerCursor()) {
                cursor->ResetSelectedCursor();
            }
        }
    }
    if (input != nullptr) {
        // The click is used up, so code that reads the mouse state afterwards does not act on it a
        // second time.
        input->ResetMouseClick();
        input->ResetDragMovement();
    }
    // Cleared before the search, so finding nothing leaves null and not the button of the previous
    // click.
    button_ = nullptr;

    switch (type) {
        case InteractionType::Use:
            // A negative cursor ID is how HandleInteraction asks for the context use, with no icon
            // chosen.
            if (selectedCursorID < 0) {
                button_ = target->GetFirstUseButton();
            } else {
                for (Button& candidate : target->useButtons) {
                    // Disabled buttons are passed over, so with two buttons for the same icon the
                    // first enabled one is used.
                    if (candidate.iconID == selectedCursorID && !candidate.isDisabled) {
                        button_ = &candidate;
                        break;
                    }
                }
                const CursorManager* cursors = KickStarter::cursorManager();
                const bool unhandledIcons = cursors != nullptr && cursors->allowUnhandledIcons;
                if (button_ == nullptr && unhandledIcons) {
                    if (target->provideUnhandledUseInteraction &&
                        !target->unhandledUseButton.isDisabled) {
                        button_ = &target->unhandledUseButton;
                        // One button serves all icons without an interaction of their own, so it
                        // takes on the clicked icon's ID before it is handed to the event below.
                        button_->iconID = selectedCursorID;
                    } else {
                        // The icon means nothing here: the cursor settings' list for it.
                        RunUnhandledHotspotInteraction(
                            cursors->GetUnhandledInteraction(selectedCursorID), target,
                            cursors->passUnhandledHotspotAsParameter);
                        // The held item is deselected here whatever inventoryDisableUnhandled
                        // says. The return then skips the event and UseObject, so the player does
                        // not walk to the hotspot.
                        if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
                            inventory->SetNull();
                        }
                        return;
                    }
                }
            }
            break;
        case InteractionType::Examine:
            if (target->provideLookInteraction) {
                button_ = &target->lookButton;
            }
            break;
        case InteractionType::Inventory:
            if (InvInstance::IsValid(selectedInvInstance)) {
                const SettingsManager* settings = KickStarter::settingsManager();
                const bool canGive = settings != nullptr && settings->canGiveItems;
                if (target->provideInvInteraction) {
                    for (Button& candidate : target->invButtons) {
                        // When items can be given, the mode has to match as well: an item selected
                        // for giving skips its Use button and takes the Give button after it.
                        // Otherwise the first enabled button for the item is used.
                        if (candidate.invID == selectedInvInstance->ItemID() &&
                            !candidate.isDisabled &&
                            (!canGive ||
                             candidate.selectItemMode == selectedInvInstance->SelectItemMode())) {
                            button_ = &candidate;
                            break;
                        }
                    }
                }
                // The hotspot's catch-all for items is tried only after no button of its own
                // fitted.
                if (button_ == nullptr && target->provideUnhandledInvInteraction) {
                    button_ = &target->unhandledInvButton;
                }
            }
            break;
    }
    // The look button and the catch-all for items were taken without a check, so a disabled one is
    // dropped here.
    if (button_ != nullptr && button_->isDisabled) {
        button_ = nullptr;
    }
    // A use or examine without a button ends here. An item goes on with a null button, which
    // UseObject answers with the item's own unhandled list or the general one.
    if (button_ == nullptr && type != InteractionType::Inventory) {
        return;
    }
    if (EventManager* events = KickStarter::eventManager()) {
        // Listeners hear of the click before the player sets off, and for an unhandled item the
        // button they get is null.
        events->Call_OnInteractHotspot(target, button_);
    }
    // The handle is kept so that StopInteraction can end the routine during any of its waits.
    routine_ = StartRoutine(UseObject(selectedInvInstance, target, doubleClicked), "UseObject");
}

// Sets the player turning, walking or teleporting and returns the point from which UseObject
// measures proximity. The player is used unchecked, so the caller must know there is one.
Engine::Vector3 PlayerInteraction::StartApproach(const Button& chosen, Hotspot& target,
                                                 bool doubleClicked) {
    Player* player = KickStarter::player();
    const Engine::Vector3 facing = target.GetFacingPosition();
    if (chosen.playerAction == PlayerAction::TurnToFace) {
        player->SetLookDirection(facing - player->Position());
        // Turning goes nowhere, so the destination is where the player stands and UseObject just
        // waits for the turn to end.
        return player->Position();
    }
    Engine::Vector3 destination = facing;
    // Without a marker, or with an action other than WalkToMarker, the player heads for the facing
    // position.
    if (const Engine::SceneObject* marker = target.walkToMarker.Get();
        marker != nullptr && chosen.playerAction == PlayerAction::WalkToMarker) {
        destination = marker->transform.Position();
    }
    if (doubleClicked &&
        target.doubleClickingHotspot == DoubleClickingHotspot::TriggersInteractionInstantly) {
        // No path is started, so the wait in UseObject can end at its first step.
        player->Teleport(destination);
        return destination;
    }
    // A scene without navigation is open ground, where the path is the destination itself.
    const NavigationManager* navigation = KickStarter::navigationManager();
    path_.assign(1, destination);
    if (navigation != nullptr && !navigation->FindPath(player->Position(), destination, path_)) {
        VelaDebug::LogWarning("Cannot calculate path to Hotspot " + target.GetName(0) +
                              "'s marker.  Moving without pathfinding!");
        // Filled again because the failed search was given path_ and may have changed it.
        path_.assign(1, destination);
    }
    player->MoveAlongPoints(path_, doubleClicked && target.doubleClickingHotspot ==
                                                        DoubleClickingHotspot::MakesPlayerRun);
    return destination;
}

// The item comes by value and the hotspot as a reference that can be tested again, because both
// have to last through waits in which the selection may change or the hotspot may go.
Engine::Routine PlayerInteraction::UseObject(InvInstancePtr invInstance,
                                             Engine::Ref<Hotspot> targetRef, bool doubleClicked) {
    // Taken from the shared button_ once, at the start; the rest of the routine works with this
    // local pointer.
    Button* chosen = button_;
    Hotspot* target = targetRef.Get();
    EventManager* events = KickStarter::eventManager();
    if (doubleClicked && events != nullptr) {
        events->Call_OnDoubleClickHotspot(target);
    }
    // An unhandled item has no button and so no approach: its list runs from where the player
    // stands. The same holds for DoNothing and for a scene without a player.
    if (chosen != nullptr && chosen->playerAction != PlayerAction::DoNothing &&
        KickStarter::player() != nullptr) {
        hotspotMovingTo_ = target;
        // Only a blocking button marks the approach as a cutscene; during any other approach the
        // flag stays false.
        inPreInteractionCutscene = chosen->isBlocking;
        const Engine::Vector3 destination = StartApproach(*chosen, *target, doubleClicked);
        while (true) {
            co_await Engine::NextFixedStep();
            // Fetched again after each wait. The chosen button belongs to the hotspot, so it must
            // be looked up there before any of its fields are read.
            target = targetRef.Get();
            Player* player = KickStarter::player();
            // The hotspot, its button or the player may have gone while we waited.
            if (target == nullptr || player == nullptr ||
                target->GetButtonInteractionType(chosen) == HotspotInteractionType::NotFound) {
                hotspotMovingTo_ = nullptr;
                inPreInteractionCutscene = false;
                button_ = nullptr;
                co_return;
            }
            // With proximity 1.5, a player at x 2, z 0 and a destination at x 3, z 1 are about
            // 1.41 apart, so the walk ends there and the test below runs in the same step.
            if (chosen->setProximity &&
                FlatDistance(player->Position(), destination) <= chosen->proximity) {
                player->EndPath();
            }
            // Both are tested, since a TurnToFace approach has no path and would otherwise count
            // as finished before the player has turned.
            if (!player->IsMovingAlongPath() && !player->IsTurning()) {
                if (chosen->faceAfter) {
                    // The turn is only started: the loop ends right away and the interaction does
                    // not wait for it.
                    player->SetLookDirection(target->GetFacingPosition() - player->Position());
                }
                break;
            }
        }
        // From here on StopMovingToHotspot does nothing, and a double click on the hotspot no
        // longer counts as hurrying the approach.
        hotspotMovingTo_ = nullptr;
        inPreInteractionCutscene = false;
        if (events != nullptr) {
            events->Call_OnHotspotReach(target, chosen);
        }
    }
    // The approach is over: the interaction itself starts.
    DeselectHotspot(false);
    CloseInteractionMenus();
    if (const SettingsManager* settings = KickStarter::settingsManager();
        settings != nullptr && settings->inventoryDragDrop) {
        if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
            // A dragged item is let go with the click. The routine has its own copy, so the
            // parameters and the unhandled list below can still use it.
            inventory->SetNull();
        }
    }
    if (chosen != nullptr) {
        // Must come before the list starts, or its actions would run with the values of an earlier
        // use.
        FillParameters(*chosen, *target, invInstance.get());
        switch (target->interactionSource) {
            case InteractionSource::InScene:
                if (Interaction* list = chosen->interaction.Get()) {
                    list->Interact();
                }
                break;
            case InteractionSource::AssetFile:
                if (ActionListAsset* asset = chosen->assetFile.Get()) {
                    AdvGame::RunActionListAsset(asset);
                }
                break;
            case InteractionSource::CustomScript:
                if (const Engine::SceneObject* receiver = chosen->customScriptObject.Get();
                    receiver != nullptr && !receiver->SendMessage(chosen->customScriptFunction)) {
                    VelaDebug::LogWarning("No component of " + receiver->name + " answers '" +
                                          chosen->customScriptFunction + "'.");
                }
                break;
        }
    } else {
        // An item with no interaction here: the item's own list, else the settings' list.
        ActionListAsset* list = nullptr;
        if (InvInstance::IsValid(invInstance) && invInstance->Item() != nullptr) {
            list = invInstance->Item()->unhandledActionList.Get();
        }
        bool passHotspot = false;
        if (const InventoryManager* inventory = KickStarter::inventoryManager()) {
            if (list == nullptr) {
                list = inventory->unhandledHotspot.Get();
            }
            passHotspot = inventory->passUnhandledHotspotAsParameter;
        }
        // Called even when no list was found, because it may still have to deselect the item.
        RunUnhandledHotspotInteraction(list, target, passHotspot);
    }
    // An interaction that took gameplay away closes the interaction menus when it gives it
    // back, and the label shows what is under the pointer then. (The frame's own update looks
    // at the pointer again; doing it here as well would take that frame's tap twice.)
    const StateHandler* handler = KickStarter::stateHandler();
    // An interaction that left gameplay running needs no tidying up, so the routine ends at once.
    if (handler == nullptr || handler->IsInGameplay()) {
        co_return;
    }
    while (true) {
        co_await Engine::NextFrame();
        // Read again each frame, as the handler may be gone after the wait.
        handler = KickStarter::stateHandler();
        if (handler == nullptr) {
            co_return;
        }
        if (handler->IsInGameplay()) {
            break;
        }
    }
    CloseInteractionMenus();
    UpdateInteractionLabel();
}

void PlayerInteraction::FillParameters(const Button& chosen, Hotspot& target,
                                       const InvInstance* invInstance) {
    if (chosen.parameterID < 0 && chosen.invParameterID < 0) {
        return;
    }
    // Looks in whichever list the hotspot's source will run. A custom script has no list, so it
    // gives null and the parameters are skipped.
    auto lookup = [&](int32_t id) -> ActionParameter* {
        if (target.interactionSource == InteractionSource::InScene) {
            Interaction* list = chosen.interaction.Get();
            return list != nullptr ? list->GetParameter(id) : nullptr;
        }
        if (target.interactionSource == InteractionSource::AssetFile) {
            ActionListAsset* asset = chosen.assetFile.Get();
            return asset != nullptr ? asset->GetParameter(id) : nullptr;
        }
        return nullptr;
    };
    if (chosen.parameterID >= 0) {
        if (ActionParameter* parameter = lookup(chosen.parameterID)) {
            SetHotspotParameter(*parameter, target);
        }
    }
    if (chosen.invParameterID >= 0) {
        if (ActionParameter* parameter = lookup(chosen.invParameterID);
            parameter != nullptr && parameter->parameterType == ParameterType::InventoryItem) {
            // An interaction without an item writes -1, so the list does not keep the item of an
            // earlier use.
            parameter->SetValue(InvInstance::IsValid(invInstance) ? invInstance->ItemID() : -1);
        }
    }
}

void PlayerInteraction::RunUnhandledHotspotInteraction(ActionListAsset* list, Hotspot* target,
                                                       bool passHotspot) {
    // The item is deselected before the null check, so this setting works even where no unhandled
    // list is assigned.
    if (const SettingsManager* settings = KickStarter::settingsManager();
        settings != nullptr && settings->inventoryDisableUnhandled) {
        if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
            inventory->SetNull();
        }
    }
    if (list == nullptr) {
        return;
    }
    if (passHotspot && target != nullptr) {
        AdvGame::RunActionListAsset(list, &target->Owner());
    } else {
        AdvGame::RunActionListAsset(list);
    }
}

// A negative cursorID asks for the first use button, and a null target means the active hotspot.
// The call goes through ClickButton, so it also replaces an interaction still under way.
void PlayerInteraction::UseHotspot(Hotspot* target, int32_t cursorID) {
    ClickButton(InteractionType::Use, cursorID, nullptr, target);
}

void PlayerInteraction::ExamineHotspot(Hotspot* target) {
    ClickButton(InteractionType::Examine, -1, nullptr, target);
}

void PlayerInteraction::UseInventoryOnHotspot(Hotspot* target, const InvInstancePtr& instance,
                                              bool requireCarry) {
    // An invalid item is turned away here, because ClickButton would otherwise go on without a
    // button and run the unhandled list.
    if (!InvInstance::IsValid(instance) || Method() == InteractionMethod::CustomScript) {
        return;
    }
    if (requireCarry) {
        const RuntimeInventory* inventory = KickStarter::runtimeInventory();
        if (inventory == nullptr || !inventory->IsCarryingItem(instance->ItemID())) {
            const std::string label =
                instance->Item() != nullptr ? instance->Item()->GetLabel(0) : std::string();
            VelaDebug::Log("Cannot use item " + label + " as the player is not carrying it.");
            return;
        }
    }
    ClickButton(InteractionType::Inventory, -1, instance, target);
}

// Ends the routine and forgets the approach, but leaves the cutscene flag and the player's path as
// they are. ClickButton and StopMovingToHotspot see to those themselves.
void PlayerInteraction::StopInteraction() {
    if (routine_) {
        StopRoutine(routine_);
        // The handle is emptied so that a second call does not try to stop the same routine again.
        routine_ = {};
    }
    hotspotMovingTo_ = nullptr;
}

void PlayerInteraction::StopMovingToHotspot() {
    // Kept in a local because StopInteraction clears hotspotMovingTo_ and the event still needs
    // the hotspot. It is null outside an approach, so a running interaction is not cut short from
    // here.
    Hotspot* approached = hotspotMovingTo_.Get();
    if (approached == nullptr) {
        return;
    }
    StopInteraction();
    inPreInteractionCutscene = false;
    if (Player* player = KickStarter::player()) {
        player->EndPath();
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnHotspotStopMovingTo(approached);
    }
}

void PlayerInteraction::OnDisable() {
    // Keeps a waiting UseObject from resuming later and starting its interaction after the
    // component was disabled.
    StopInteraction();
}

}  // namespace Vela
