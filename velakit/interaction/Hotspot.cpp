/*
 * Keeps a hotspot's on state, answers queries about its buttons, and passes requests to run them
 * on to the player's interaction. Being on takes both the isOn flag and the object's layer, so a
 * camera limit can hide a hotspot by layer alone and bring it back later. Changes of state,
 * selection and buttons are announced through the event manager. Changes made through
 * SetButtonState and SetName also raise a label version shared by all hotspots. The managers are
 * looked up at each use, and a missing one means a default answer or a skipped step.
 */
#include "velakit/interaction/Hotspot.h"

#include <utility>

#include "engine/content/FieldVisitor.h"
#include "engine/core/TextCase.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/SceneObject.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/camera/_Camera.h"
#include "velakit/characters/Player.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/interaction/DetectHotspots.h"
#include "velakit/interaction/Highlight.h"
#include "velakit/interaction/InteractiveBoundary.h"
#include "velakit/interaction/PlayerInteraction.h"
#include "velakit/inventory/InvItem.h"
#include "velakit/inventory/RuntimeInventory.h"
#include "velakit/menus/PlayerMenus.h"

namespace Vela {

namespace {

// The settings' layer of that name; `fallback` when there are no settings or no such layer.
int32_t SettingsLayer(std::string SettingsManager::*name, int32_t fallback) {
    const SettingsManager* settings = KickStarter::settingsManager();
    if (settings == nullptr) {
        return fallback;
    }
    // The name arrives as a pointer to a member, so one lookup serves all three layers. A negative
    // result means there is no such layer.
    const int32_t layer = Engine::Layers::NameToLayer(settings->*name);
    return layer < 0 ? fallback : layer;
}

int32_t HotspotLayer() {
    return SettingsLayer(&SettingsManager::hotspotLayer, 0);
}

int32_t DistantLayer() {
    // With no distant layer this gives -1, which PlaceOnDistantLayer takes as a reason to leave
    // the object where it is.
    return SettingsLayer(&SettingsManager::distantHotspotLayer, -1);
}

int32_t DeactivatedLayer() {
    // The fallback of 2 differs from HotspotLayer's 0, so turning off still moves the object off
    // the hotspot layer when there are no settings.
    return SettingsLayer(&SettingsManager::deactivatedLayer, 2);
}

bool IsContextSensitive() {
    const SettingsManager* settings = KickStarter::settingsManager();
    return settings == nullptr ||
           settings->interactionMethod == InteractionMethod::ContextSensitive;
}

}  // namespace

// The run-time members isOn and tooFarAway are not visited here.
void Hotspot::VisitFields(Engine::FieldVisitor& v) {
    Engine::Component::VisitFields(v);
    v.Field("interactionSource", interactionSource);
    v.Field("limitToCamera", limitToCamera);
    v.Field("interactiveBoundary", interactiveBoundary);
    v.Field("hotspotName", hotspotName);
    v.Field("lineID", lineID);
    v.Field("highlight", highlight);
    v.Field("walkToMarker", walkToMarker);
    v.Field("centrePoint", centrePoint);
    v.Field("centrePointOverrides", centrePointOverrides);
    v.Field("provideUseInteraction", provideUseInteraction);
    v.Field("useButton", useButton);
    v.Field("useButtons", useButtons);
    v.Field("oneClick", oneClick);
    v.Field("provideLookInteraction", provideLookInteraction);
    v.Field("lookButton", lookButton);
    v.Field("provideInvInteraction", provideInvInteraction);
    v.Field("invButtons", invButtons);
    v.Field("provideUnhandledUseInteraction", provideUnhandledUseInteraction);
    v.Field("provideUnhandledInvInteraction", provideUnhandledInvInteraction);
    v.Field("unhandledUseButton", unhandledUseButton);
    v.Field("unhandledInvButton", unhandledInvButton);
    v.Field("canBeLowerCase", canBeLowerCase);
    v.Field("lastInteractionIndex", lastInteractionIndex);
    v.Field("displayLineID", displayLineID);
    v.Field("doubleClickingHotspot", doubleClickingHotspot);
    v.Field("playerTurnsHead", playerTurnsHead);
}

void Hotspot::OnCreate() {
    Upgrade();
}

void Hotspot::Upgrade() {
    if (!useButton.IsButtonModified()) {
        return;
    }
    Button moved;
    moved.CopyButton(useButton);
    // Goes in at the front, so it is the first that GetFirstUseButton tries; the indices of the
    // existing use buttons move up by one.
    useButtons.insert(useButtons.begin(), moved);
    // Resets the source, so the interaction does not live in two places.
    useButton = Button{};
    VelaDebug::Log("Upgraded Hotspot '" + GetName(0) + "', please save the scene.");
}

void Hotspot::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
    // The handler captures this object, so the subscription is held in a member and given up in
    // OnDisable.
    cameraSwitch_ = EventManager::OnSwitchCamera.Add(
        [this](_Camera*, _Camera* toCamera, float) { LimitToActiveCamera(toCamera); });
    // The event reports only later switches, so the layer is set here for the camera already in
    // use. Without a main camera null is passed, which never equals the limit, and the hotspot is
    // put out of reach.
    if (limitToCamera.Get() != nullptr) {
        const MainCamera* camera = KickStarter::mainCamera();
        LimitToActiveCamera(camera != nullptr ? camera->GetAttachedCamera() : nullptr);
    }
}

void Hotspot::OnDisable() {
    cameraSwitch_ = {};
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

// On and off ------------------------------------------------------------------------------------

bool Hotspot::IsOn() const {
    // The flag alone is not enough: a hotspot limited to another camera keeps isOn set but sits on
    // the deactivated layer, so this returns false.
    if (!isOn) {
        return false;
    }
    const int32_t layer = Owner().Layer();
    return layer == HotspotLayer() || layer == DistantLayer();
}

void Hotspot::TurnOn(bool /*manualSet*/) {
    // Read before the layer and the flag change, since IsOn depends on both; afterwards there
    // would be no telling whether this call switched anything.
    const bool wasOn = IsOn();
    Owner().SetLayer(HotspotLayer());
    isOn = true;
    if (!wasOn) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnTurnHotspot(this, true);
        }
    }
    // Comes last, so listeners of the turn event see the hotspot on its normal layer. Only the
    // layer is taken back: isOn stays set, which lets LimitToActiveCamera restore the hotspot when
    // its camera becomes active.
    if (IsHiddenByCamera()) {
        Owner().SetLayer(DeactivatedLayer());
    }
}

void Hotspot::TurnOff(bool /*manualSet*/) {
    const bool wasOn = IsOn();
    Owner().SetLayer(DeactivatedLayer());
    isOn = false;
    // Drops the hotspot from the player's detector right away, whatever its count of overlapping
    // colliders, without waiting for exit callbacks.
    if (const Player* player = KickStarter::player()) {
        if (DetectHotspots* detector = player->HotspotDetector()) {
            detector->RemoveHotspot(this);
        }
    }
    // Raised after the layer, the flag and the detector are updated, so listeners that query the
    // hotspot find it off. A hotspot that was already off raises nothing.
    if (wasOn) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnTurnHotspot(this, false);
        }
    }
}

bool Hotspot::IsHiddenByCamera() const {
    const _Camera* limit = limitToCamera.Get();
    if (limit == nullptr) {
        return false;
    }
    const MainCamera* camera = KickStarter::mainCamera();
    // Without a main camera a limited hotspot counts as hidden, which agrees with OnEnable passing
    // null in that case.
    return camera == nullptr || camera->GetAttachedCamera() != limit;
}

void Hotspot::LimitToActiveCamera(_Camera* camera) {
    const _Camera* limit = limitToCamera.Get();
    if (limit == nullptr || !isOn) {
        return;  // an unlimited hotspot, or one turned off, keeps its layer
    }
    // Moves the layer only: isOn is left alone and no turn event is raised, so a camera switch is
    // not reported as turning the hotspot on or off.
    Owner().SetLayer(camera == limit ? HotspotLayer() : DeactivatedLayer());
}

bool Hotspot::PlayerIsWithinBoundary() const {
    const InteractiveBoundary* boundary = interactiveBoundary.Get();
    return boundary == nullptr || boundary->PlayerIsPresent();
}

Engine::Vector3 Hotspot::GetIconPosition(bool inLocalSpace) const {
    const Engine::Vector3 origin = Owner().transform.Position();
    Engine::Vector3 point = origin;
    // A centre point reserved for facing falls through to the collider branch, as a missing one
    // does. With neither a usable centre point nor a collider, the point stays at the object's
    // origin.
    if (const Engine::SceneObject* centre = centrePoint.Get();
        centre != nullptr && centrePointOverrides != CentrePointOverrides::FacingPositionOnly) {
        point = centre->transform.Position();
    } else if (const auto* collider = GetComponent<Engine::Collider>()) {
        // The collider's centre is relative to the object, so it has to go through the transform
        // to become a world position.
        point = Owner().transform.TransformPoint(collider->center);
    }
    // The local form is an offset along world axes, with rotation and scale not undone: an object
    // at (2, 0, 0) with its icon at (2, 3, 0) gives (0, 3, 0).
    return inLocalSpace ? point - origin : point;
}

bool Hotspot::GetIconScreenPosition(Engine::Vector3& screenPosition) const {
    const MainCamera* camera = KickStarter::mainCamera();
    if (camera == nullptr) {
        return false;
    }
    // The output is written only on success; when false is returned the caller's value is
    // unchanged.
    screenPosition = camera->WorldToScreenPoint(GetIconPosition());
    return true;
}

// Unlike the icon position, this does not consider the collider. DetectHotspots::GetSelected
// measures its distances to this point, so moving the centre point can change which hotspot is
// nearest.
Engine::Vector3 Hotspot::GetFacingPosition() const {
    if (const Engine::SceneObject* centre = centrePoint.Get();
        centre != nullptr && centrePointOverrides != CentrePointOverrides::IconPositionOnly) {
        return centre->transform.Position();
    }
    return Owner().transform.Position();
}

void Hotspot::PlaceOnHotspotLayer() {
    Owner().SetLayer(HotspotLayer());
}

void Hotspot::PlaceOnDistantLayer() {
    // IsOn accepts both layers, so moving between them does not turn a hotspot off. When the
    // settings name no distant layer, the object keeps its current one.
    if (const int32_t layer = DistantLayer(); layer >= 0) {
        Owner().SetLayer(layer);
    }
}

void Hotspot::SetButtonState(Button& button, bool isEnabled) {
    button.isDisabled = !isEnabled;
    // Raised before the event, so a listener that asks for LabelVersion already gets the new
    // value. The counter is static: one change makes the labels of all hotspots count as outdated.
    ++labelVersion_;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnHotspotSetInteractionState(this, &button, isEnabled);
    }
}

void Hotspot::Select() {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnChangeHotspot(this, true);
    }
    // The flag is checked only when lighting. Deselect dims without asking, so clearing the flag
    // during a selection does not leave the highlight lit.
    if (Highlight* lit = highlight.Get(); lit != nullptr && lit->highlightWhenSelected) {
        lit->HighlightOn();
    }
}

void Hotspot::Deselect() {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnChangeHotspot(this, false);
    }
    if (Highlight* lit = highlight.Get()) {
        lit->HighlightOff();
    }
}

// Same as Deselect, event included, except that the highlight is told to go off instantly.
void Hotspot::DeselectInstant() {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnChangeHotspot(this, false);
    }
    if (Highlight* lit = highlight.Get()) {
        lit->HighlightOffInstant();
    }
}

// Running -------------------------------------------------------------------------------------

void Hotspot::RunUseInteraction(int32_t iconID) {
    if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
        interaction->UseHotspot(this, iconID);
    }
}

void Hotspot::RunExamineInteraction() {
    if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
        interaction->ExamineHotspot(this);
    }
}

void Hotspot::RunInventoryInteraction(int32_t invID) {
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // A missing inventory still reaches the instance overload, with an empty instance.
    RunInventoryInteraction(inventory != nullptr ? inventory->GetInstance(invID) : nullptr);
}

void Hotspot::RunInventoryInteraction(const InvItem* invItem) {
    if (invItem != nullptr) {
        // Goes by id, so what gets used is the instance the inventory returns for that id; a null
        // item does nothing.
        RunInventoryInteraction(invItem->id);
    }
}

void Hotspot::RunInventoryInteraction(const InvInstancePtr& invInstance) {
    if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
        interaction->UseInventoryOnHotspot(this, invInstance);
    }
}

void Hotspot::ShowInteractionMenus() {
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->SetInteractionMenus(true, this, nullptr);
    }
}

// Without a rebuild this returns what the last one left, which is empty before the first. The
// reference is to a member, so the next rebuild changes what the caller holds.
const MatchingInvInteractionData& Hotspot::GetMatchingInvInteractionData(bool rebuild) {
    if (!rebuild) {
        return matchingInvInteractionData_;
    }
    // Cleared before the early return below, so a rebuild that finds nothing to list gives an
    // empty result and not the previous one.
    matchingInvInteractionData_.Clear();
    const SettingsManager* settings = KickStarter::settingsManager();
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // False only when the settings select by cycling the cursor and clicking the hotspot and leave
    // inventory cursors out of the cycle.
    const bool listsItems =
        settings == nullptr ||
        settings->selectInteractions != SelectInteractions::CyclingCursorAndClickingHotspot ||
        settings->cycleInventoryCursors;
    if (!listsItems || inventory == nullptr || !provideInvInteraction) {
        return matchingInvInteractionData_;
    }
    for (size_t i = 0; i < invButtons.size(); ++i) {
        const Button& button = invButtons[i];
        if (button.isDisabled) {
            continue;
        }
        if (InvInstancePtr instance = inventory->GetInstance(button.invID);
            InvInstance::IsValid(instance)) {
            // The index stored is the position in invButtons, not in the result: if button 0 is
            // disabled and the item of button 1 is held, the first entry carries index 1.
            matchingInvInteractionData_.Add(instance, static_cast<int32_t>(i),
                                            button.selectItemMode);
        }
    }
    return matchingInvInteractionData_;
}

// Buttons ---------------------------------------------------------------------------------------

Button* Hotspot::GetFirstUseButton() {
    for (Button& button : useButtons) {
        if (!button.isDisabled) {
            // Points into the vector, so it is valid only until useButtons is resized or
            // reordered.
            return &button;
        }
    }
    return nullptr;
}

int32_t Hotspot::FindFirstEnabledInteraction() const {
    for (size_t i = 0; i < useButtons.size(); ++i) {
        if (!useButtons[i].isDisabled) {
            return static_cast<int32_t>(i);
        }
    }
    // The same value as for a first button that is enabled, so callers that need to tell the two
    // apart have to check the button itself.
    return 0;
}

// Finds the first button with this icon even if it is disabled; HasEnabledUseInteraction is the
// query that takes the disabled state into account.
Button* Hotspot::GetUseButton(int32_t iconID) {
    for (Button& button : useButtons) {
        if (button.iconID == iconID) {
            return &button;
        }
    }
    return nullptr;
}

Button* Hotspot::GetInvButton(int32_t invID) {
    for (Button& button : invButtons) {
        if (button.invID == invID) {
            return &button;
        }
    }
    return nullptr;
}

// Compares addresses, not contents, so the pointer must be to a button held by this hotspot. A
// copy of one of its buttons gives NotFound.
HotspotInteractionType Hotspot::GetButtonInteractionType(const Button* button) const {
    if (button == nullptr) {
        return HotspotInteractionType::NotFound;
    }
    if (button == &lookButton) {
        return HotspotInteractionType::Examine;
    }
    if (button == &unhandledInvButton) {
        return HotspotInteractionType::UnhandledInventory;
    }
    if (button == &unhandledUseButton) {
        return HotspotInteractionType::UnhandledUse;
    }
    for (const Button& b : useButtons) {
        if (&b == button) {
            return HotspotInteractionType::Use;
        }
    }
    for (const Button& b : invButtons) {
        if (&b == button) {
            return HotspotInteractionType::Inventory;
        }
    }
    return HotspotInteractionType::NotFound;
}

bool Hotspot::HasContextUse() {
    // A one-click hotspot qualifies under any interaction method; the others need the
    // context-sensitive one, which is also assumed when there are no settings.
    return (oneClick || IsContextSensitive()) && provideUseInteraction &&
           GetFirstUseButton() != nullptr;
}

bool Hotspot::HasContextLook() const {
    return provideLookInteraction && !lookButton.isDisabled;
}

bool Hotspot::IsSingleInteraction() {
    return oneClick && GetFirstUseButton() != nullptr;
}

bool Hotspot::HasInventoryInteraction(const InvItem* invItem) const {
    if (invItem == nullptr) {
        return false;
    }
    // With the unhandled interaction provided, any item counts, even one that no button names.
    return provideUnhandledInvInteraction || HasEnabledInvInteraction(invItem->id);
}

bool Hotspot::HasEnabledUseInteraction(int32_t iconID) const {
    for (const Button& button : useButtons) {
        // A disabled match does not end the search, so a later enabled button with the same icon
        // still counts.
        if (button.iconID == iconID && !button.isDisabled) {
            return true;
        }
    }
    return false;
}

bool Hotspot::HasEnabledInvInteraction(int32_t itemID) const {
    if (!provideInvInteraction) {
        return false;
    }
    for (const Button& button : invButtons) {
        if (button.invID == itemID && !button.isDisabled) {
            return true;
        }
    }
    return false;
}

int32_t Hotspot::GetNextInteraction(int32_t i, int32_t numInvInteractions) const {
    const int32_t numUse = static_cast<int32_t>(useButtons.size());
    // Indices below numUse are use buttons and those from numUse on are inventory entries, which
    // are never skipped. With three use buttons, the second disabled, and two entries, stepping
    // from 0 gives 2, 3, 4 and then 0 again.
    for (int32_t j = i + 1; j < numUse + numInvInteractions; ++j) {
        if (j >= numUse || !useButtons[static_cast<size_t>(j)].isDisabled) {
            return j;
        }
    }
    return FindFirstEnabledInteraction();
}

int32_t Hotspot::GetPreviousInteraction(int32_t i, int32_t numInvInteractions) const {
    const int32_t numUse = static_cast<int32_t>(useButtons.size());
    auto usable = [&](int32_t j) {
        return j >= numUse || !useButtons[static_cast<size_t>(j)].isDisabled;
    };
    for (int32_t j = i - 1; j >= 0; --j) {
        if (usable(j)) {
            return j;
        }
    }
    // Reached when nothing usable lies before i, and searches from the far end down. With three
    // use buttons and two inventory entries, stepping back from 0 lands on 4. It stops above i, so
    // when nothing else is usable i itself is returned.
    for (int32_t j = numUse + numInvInteractions - 1; j > i; --j) {
        if (usable(j)) {
            return j;
        }
    }
    return i;
}

// Names and labels ------------------------------------------------------------------------------

std::string Hotspot::GetName(int32_t /*languageNumber*/, bool lowerCase) const {
    // The language number is not used, so the name is the same for each language. Lowering the
    // case needs both the request and canBeLowerCase, and affects ASCII letters only.
    std::string name = hotspotName.empty() ? Owner().name : hotspotName;
    return lowerCase && canBeLowerCase ? Engine::ToLowerAscii(std::move(name)) : name;
}

void Hotspot::SetName(const std::string& newName, int32_t newLineID) {
    hotspotName = newName;
    lineID = newLineID;
    ++labelVersion_;
}

std::string Hotspot::GetFullLabel(int32_t languageNumber, int32_t cursorID) {
    // A negative cursor takes the first enabled use button; otherwise the icon must match. If
    // neither finds a button, an enabled look interaction supplies the label, so cursor 5 on a
    // hotspot without that icon can still show the look label.
    Button* button = cursorID < 0 ? GetFirstUseButton() : GetUseButton(cursorID);
    if (button == nullptr && HasContextLook()) {
        button = &lookButton;
    }
    // A button without a verb (say its icon is gone) still shows what the hotspot is.
    std::string label =
        button != nullptr ? button->GetFullLabel(*this, nullptr, languageNumber) : std::string();
    return label.empty() ? GetName(languageNumber) : label;
}

}  // namespace Vela
