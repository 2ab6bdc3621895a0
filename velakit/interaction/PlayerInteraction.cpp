#include "velakit/interaction/PlayerInteraction.h"

#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/Interaction.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/characters/Player.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/inventory/InvItem.h"
#include "velakit/inventory/InventoryManager.h"
#include "velakit/inventory/RuntimeInventory.h"
#include "velakit/save/ConstantID.h"
#include "velakit/variables/Variables.h"

namespace Vela {

namespace {

InteractionMethod Method() {
    const SettingsManager* settings = KickStarter::settingsManager();
    return settings != nullptr ? settings->interactionMethod : InteractionMethod::ContextSensitive;
}

const InvInstancePtr& HeldInstance() {
    static const InvInstancePtr none;
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    return inventory != nullptr ? inventory->SelectedInstance() : none;
}

bool IsTap(MouseState state) {
    return state == MouseState::SingleClick || state == MouseState::DoubleClick;
}

// Gives a list parameter the hotspot or the used item, as the parameter's type takes it.
void SetHotspotParameter(ActionParameter& parameter, Hotspot& target) {
    Engine::SceneObject& object = target.Owner();
    if (parameter.parameterType == ParameterType::GameObject) {
        if (const ConstantID* id = object.GetComponent<ConstantID>()) {
            parameter.SetValue(&object, id->constantID);
        } else {
            parameter.SetValue(&object);
            VelaDebug::LogWarning("Cannot set the value of parameter " +
                                  std::to_string(parameter.ID) + " ('" + parameter.label +
                                  "') as " + object.name + " has no Constant ID component.");
        }
    } else if (parameter.parameterType == ParameterType::ComponentVariable) {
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
    const int32_t heldID = InvInstance::IsValid(held) ? held->ItemID() : -1;
    // Rebuilt only when what it shows may have changed, so a steady frame builds no text.
    if (active == labelHotspot_ && heldID == labelItemID_ &&
        Hotspot::LabelVersion() == labelVersion_) {
        return;
    }
    labelHotspot_ = active;
    labelItemID_ = heldID;
    labelVersion_ = Hotspot::LabelVersion();
    if (active == nullptr) {
        interactionLabel.clear();
        return;
    }
    if (heldID >= 0) {
        Button* invButton = active->GetInvButton(heldID);
        interactionLabel = invButton != nullptr ? invButton->GetFullLabel(*active, held.get(), 0)
                                                : active->GetName(0);
        return;
    }
    interactionLabel = active->GetFullLabel(0);
}

void PlayerInteraction::UpdateInteraction() {
    const StateHandler* handler = KickStarter::stateHandler();
    if (handler != nullptr && !handler->IsInGameplay()) {
        ignoreInputThisFrame = false;
        return;
    }
    if (Method() == InteractionMethod::ContextSensitive) {
        ContextSensitiveClick();
    }
    // The other methods need interaction menus and cursor icons; custom script calls in itself.
    ignoreInputThisFrame = false;
}

Hotspot* PlayerInteraction::CheckForHotspots() {
    const SettingsManager* settings = KickStarter::settingsManager();
    if (settings == nullptr) {
        return nullptr;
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
            if (player == nullptr || player->HotspotDetector() == nullptr) {
                VelaDebug::LogWarning(
                    "Both a Player and a Hotspot Detector on that Player are required for "
                    "Hotspots to be detected by 'Player Vicinity'");
            }
            return nullptr;
        }
        case HotspotDetection::CustomScript: {
            Hotspot* manual = manualHotspot.Get();
            return manual != nullptr && CheckHotspotValid(*manual) ? manual : nullptr;
        }
    }
    return nullptr;
}

bool PlayerInteraction::CheckHotspotValid(const Hotspot& candidate) const {
    if (!candidate.PlayerIsWithinBoundary()) {
        return false;
    }
    const SettingsManager* settings = KickStarter::settingsManager();
    const InvInstancePtr& held = HeldInstance();
    if (settings != nullptr && settings->autoDisableUnhandledHotspots &&
        InvInstance::IsValid(held)) {
        return candidate.HasInventoryInteraction(held->Item());
    }
    return true;
}

uint32_t PlayerInteraction::HotspotLayerMask() const {
    const SettingsManager* settings = KickStarter::settingsManager();
    if (settings == nullptr) {
        return 1u;
    }
    uint32_t mask = 0;
    for (const std::string* name : {&settings->hotspotLayer, &settings->distantHotspotLayer}) {
        if (const int32_t layer = Engine::Layers::NameToLayer(*name); layer >= 0) {
            mask |= 1u << static_cast<uint32_t>(layer);
        }
    }
    return mask;
}

// Selection ---------------------------------------------------------------------------------------

void PlayerInteraction::SetActiveHotspot(Hotspot* newHotspot) {
    Hotspot* old = hotspot_.Get();
    if (old == newHotspot) {
        return;
    }
    if (old != nullptr) {
        old->Deselect();
        lastHotspot_ = old;
    }
    hotspot_ = newHotspot;
    if (newHotspot != nullptr) {
        newHotspot->Select();
    }
}

Hotspot* PlayerInteraction::GetLastOrActiveHotspot() const {
    if (Hotspot* active = hotspot_.Get()) {
        return active;
    }
    return lastHotspot_.Get();
}

void PlayerInteraction::DeselectHotspot(bool isInstant) {
    Hotspot* old = hotspot_.Get();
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
    interactionIndex_ = index;
    if (Hotspot* active = hotspot_.Get()) {
        active->lastInteractionIndex = index;
    }
}

// Inventory entries join the cycle once the interaction menus list the player's items.
void PlayerInteraction::SetNextInteraction() {
    if (const Hotspot* active = hotspot_.Get()) {
        SetInteractionIndex(active->GetNextInteraction(interactionIndex_, 0));
    }
}

void PlayerInteraction::SetPreviousInteraction() {
    if (const Hotspot* active = hotspot_.Get()) {
        SetInteractionIndex(active->GetPreviousInteraction(interactionIndex_, 0));
    }
}

// The tap rules -----------------------------------------------------------------------------------

bool PlayerInteraction::CanDoDoubleTap() const {
    const SettingsManager* settings = KickStarter::settingsManager();
    if (settings == nullptr || settings->inputMethod != InputMethod::TouchScreen ||
        !settings->doubleTapHotspots) {
        return false;
    }
    return !InvInstance::IsValid(HeldInstance()) || !settings->inventoryDragDrop;
}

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
    const SettingsManager* settings = KickStarter::settingsManager();
    const bool touch = settings != nullptr && settings->inputMethod == InputMethod::TouchScreen;

    if (CanDoDoubleTap()) {
        if (IsTap(state) && ProcessTap(CheckForHotspots(), true)) {
            HandleInteraction();
        }
        return;
    }

    // A pointer that hovers selects what it is over; a finger selects only where it taps.
    if (!touch) {
        SetActiveHotspot(CheckForHotspots());
    } else if (IsTap(state) || state == MouseState::RightClick) {
        ProcessTap(CheckForHotspots(), false);
    }
    Hotspot* active = hotspot_.Get();
    if (active == nullptr) {
        return;
    }
    const InteractionMethod method = Method();
    const bool singleClickEnough =
        (active->doubleClickingHotspot != DoubleClickingHotspot::IsRequiredToUse &&
         method == InteractionMethod::ContextSensitive) ||
        (method == InteractionMethod::ChooseHotspotThenInteraction &&
         active->IsSingleInteraction());
    if ((state == MouseState::SingleClick && singleClickEnough) ||
        state == MouseState::DoubleClick || state == MouseState::RightClick) {
        HandleInteraction();
    }
}

void PlayerInteraction::HandleInteraction() {
    Hotspot* active = hotspot_.Get();
    if (active == nullptr) {
        return;
    }
    const InvInstancePtr& held = HeldInstance();
    if (InvInstance::IsValid(held)) {
        const InvInstancePtr used = held;
        const bool defined = active->HasEnabledInvInteraction(used->ItemID());
        ClickButton(InteractionType::Inventory, -1, used);
        const SettingsManager* settings = KickStarter::settingsManager();
        if (settings != nullptr &&
            (defined ? settings->inventoryDisableDefined : settings->inventoryDisableUnhandled)) {
            if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
                inventory->SetNull();
            }
        }
        return;
    }
    const PlayerInput* input = KickStarter::playerInput();
    if (input != nullptr && input->GetMouseState() == MouseState::RightClick &&
        active->HasContextLook()) {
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
    if (ignoreInputThisFrame) {
        return;
    }
    inPreInteractionCutscene = false;
    StopInteraction();
    lastClickedCursorID = selectedCursorID;

    if (clickedHotspot != nullptr) {
        hotspot_ = clickedHotspot;
        lastHotspot_ = clickedHotspot;
    }
    Hotspot* target = hotspot_.Get();
    if (target == nullptr) {
        VelaDebug::LogWarning("Cannot process Hotspot interaction, because no Hotspot was set.");
        return;
    }
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->ResetMouseClick();
    }
    button_ = nullptr;

    switch (type) {
        case InteractionType::Use:
            if (selectedCursorID < 0) {
                button_ = target->GetFirstUseButton();
            } else {
                for (Button& candidate : target->useButtons) {
                    if (candidate.iconID == selectedCursorID && !candidate.isDisabled) {
                        button_ = &candidate;
                        break;
                    }
                }
                if (button_ == nullptr && target->provideUnhandledUseInteraction &&
                    !target->unhandledUseButton.isDisabled) {
                    button_ = &target->unhandledUseButton;
                    button_->iconID = selectedCursorID;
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
                        if (candidate.invID == selectedInvInstance->ItemID() &&
                            !candidate.isDisabled &&
                            (!canGive ||
                             candidate.selectItemMode == selectedInvInstance->SelectItemMode())) {
                            button_ = &candidate;
                            break;
                        }
                    }
                }
                if (button_ == nullptr && target->provideUnhandledInvInteraction) {
                    button_ = &target->unhandledInvButton;
                }
            }
            break;
    }
    if (button_ != nullptr && button_->isDisabled) {
        button_ = nullptr;
    }
    if (button_ == nullptr && type != InteractionType::Inventory) {
        return;
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnInteractHotspot(target, button_);
    }
    routine_ = StartRoutine(UseObject(selectedInvInstance, target), "UseObject");
}

Engine::Routine PlayerInteraction::UseObject(InvInstancePtr invInstance, Hotspot* target) {
    const Button* chosen = button_;
    // The approach (turning, walking to the hotspot or its marker) belongs to the characters;
    // without a player there is no one to move, and the interaction runs at once.
    DeselectHotspot(false);
    if (const SettingsManager* settings = KickStarter::settingsManager();
        settings != nullptr && settings->inventoryDragDrop) {
        if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
            inventory->SetNull();
        }
    }
    if (chosen != nullptr) {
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
                VelaDebug::LogWarning("Cannot send '" + chosen->customScriptFunction +
                                      "': custom-script interactions are not supported yet.");
                break;
        }
        co_return;
    }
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
    RunUnhandledHotspotInteraction(list, target, passHotspot);
    co_return;
}

void PlayerInteraction::FillParameters(const Button& chosen, Hotspot& target,
                                       const InvInstance* invInstance) {
    if (chosen.parameterID < 0 && chosen.invParameterID < 0) {
        return;
    }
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
            parameter->SetValue(InvInstance::IsValid(invInstance) ? invInstance->ItemID() : -1);
        }
    }
}

void PlayerInteraction::RunUnhandledHotspotInteraction(ActionListAsset* list, Hotspot* target,
                                                       bool passHotspot) {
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

void PlayerInteraction::UseHotspot(Hotspot* target, int32_t cursorID) {
    ClickButton(InteractionType::Use, cursorID, nullptr, target);
}

void PlayerInteraction::ExamineHotspot(Hotspot* target) {
    ClickButton(InteractionType::Examine, -1, nullptr, target);
}

void PlayerInteraction::UseInventoryOnHotspot(Hotspot* target, const InvInstancePtr& instance,
                                              bool requireCarry) {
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

void PlayerInteraction::StopInteraction() {
    if (routine_) {
        StopRoutine(routine_);
        routine_ = {};
    }
}

void PlayerInteraction::OnDisable() {
    StopInteraction();
}

}  // namespace Vela
