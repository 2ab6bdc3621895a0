/*
 * Keeps the player's items, the crafting area, the stored items of other players and the selected,
 * hover and highlight items. Changes for the active player go to playerInvCollection_, while those
 * for another player go to a collection that is made when first asked for. Selection passes
 * through SelectItem and SetNull, which keep the transfer count in step and tell the event
 * manager. Start items are laid out by OnInitPersistentEngine, and each scene start drops the
 * selection. When a save is loaded, the player's collection has to be in place before
 * LoadMainData, because the selected item is looked up there.
 */
#include "velakit/inventory/RuntimeInventory.h"

#include "engine/core/NumberText.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/characters/Player.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/interaction/PlayerInteraction.h"
#include "velakit/inventory/Container.h"
#include "velakit/inventory/InventoryManager.h"
#include "velakit/inventory/Recipe.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/elements/MenuInventoryBox.h"
#include "velakit/save/MainData.h"

namespace Vela {

namespace {

// Gathers the items a player begins with. A negative playerID stands for the default player, who
// gets each start item not marked carryOnStartNotDefault; for another ID, only the item's
// carryOnStartIDs list decides. Without an inventory manager the result is an empty collection.
InvCollection StartItemsFor(int32_t playerID) {
    InventoryManager* manager = KickStarter::inventoryManager();
    std::vector<InvItem*> taken;
    if (manager == nullptr) {
        return {};
    }
    for (InvItem& item : manager->RuntimeItems()) {
        if (!item.carryOnStart) {
            continue;
        }
        if (item.canCarryMultiple && item.count < 1) {
            continue;
        }
        // This writes to the manager's own run-time item, whether or not this player turns out to
        // carry it. An item that cannot be carried in multiples starts with a count of 1, whatever
        // was set; one that can, with a count below 1, was already skipped above.
        if (!item.canCarryMultiple) {
            item.count = 1;
        }
        item.Upgrade();
        const bool carried =
            playerID < 0 ? !item.carryOnStartNotDefault
                         : std::find(item.carryOnStartIDs.begin(), item.carryOnStartIDs.end(),
                                     playerID) != item.carryOnStartIDs.end();
        if (carried) {
            taken.push_back(&item);
        }
    }
    return InvCollection::FromItems(taken);
}

// With no player present this gives -1, so Add and GetCount then treat every ID from 0 up as
// another player's.
int32_t ActivePlayerID() {
    const Player* player = KickStarter::player();
    return player != nullptr ? player->ID : -1;
}

}  // namespace

// The event hub asks about instances and collections through these functions. They accept null and
// answer with null, 0 or false, so the hub can pass on an event that lacks a subject. Assigning
// them again stores the same functions, which is why both OnEnable and OnInitPersistentEngine may
// call this.
void RuntimeInventory::AssignEventQueries() {
    EventManager::SubjectQueries& q = EventManager::SubjectQueries::Current();
    q.isValidInstance = [](InvInstance* i) { return InvInstance::IsValid(i); };
    q.instanceItem = [](InvInstance* i) { return i != nullptr ? i->Item() : nullptr; };
    q.instanceCount = [](InvInstance* i) { return i != nullptr ? i->Count() : 0; };
    q.instanceSource = [](InvInstance* i) { return i != nullptr ? i->GetSource() : nullptr; };
    q.isPlayerInventory = [](InvCollection* c) { return c != nullptr && c->IsPlayerInventory(); };
    q.collectionContainer = [](InvCollection* c) -> Engine::Ref<Container> {
        return c != nullptr ? c->GetSourceContainer() : nullptr;
    };
}

void RuntimeInventory::OnEnable() {
    AssignEventQueries();
    // The callback captures this, so the subscription is held in a member and given up in
    // OnDisable.
    initialiseScene_ = EventManager::OnInitialiseScene.Add([this] { OnInitialiseScene(); });
}

void RuntimeInventory::OnDisable() {
    initialiseScene_.Reset();
}

void RuntimeInventory::OnInitPersistentEngine() {
    AssignEventQueries();
    // Deselecting comes first, so that listeners to the Deselect event still find the old
    // collections in place.
    SetNull();
    ClearHoverItem();
    showHoverLabel_ = true;
    craftingInvCollection_ = InvCollection();
    otherPlayers_.clear();
    // Without a manager the crafting area and the other players are already emptied, but
    // playerInvCollection_ keeps what it held.
    if (KickStarter::inventoryManager() == nullptr) {
        VelaDebug::LogError(
            "No Inventory Manager found - please use the Velakit window to create one.");
        return;
    }
    playerInvCollection_ = StartItemsFor(-1);
}

// Forgetting the last selected item as well means ReselectLastItem cannot bring back an item from
// the previous scene. Without scene settings the selection is left alone.
void RuntimeInventory::OnInitialiseScene() {
    if (KickStarter::sceneSettings() == nullptr) {
        return;
    }
    SetNull();
    lastSelectedInstance_.reset();
}

// ---- Selection ----

InvItem* RuntimeInventory::SelectedItem() const {
    return IsItemSelected() ? selectedInstance_->Item() : nullptr;
}

// An invalid instance deselects, the instance already held is stacked or put down, and another
// instance takes over the selection. Mode, selection and transfer count are set before the Select
// event goes out, so listeners see the finished state.
void RuntimeInventory::SelectItem(const InvInstancePtr& instance, SelectItemMode mode) {
    if (!InvInstance::IsValid(instance)) {
        SetNull();
        return;
    }
    // This compares instances, not item IDs: a second stack of the same item counts as a new
    // selection. Picking the held one again returns before the Select event below.
    if (instance == selectedInstance_) {
        if (instance->CanStack()) {
            instance->AddStack();
        } else {
            SetNull();
        }
        return;
    }
    instance->SetSelectItemMode(mode);
    selectedInstance_ = instance;
    lastSelectedInstance_ = instance;
    // Single and Stack begin by holding one of the stack. In another mode the count starts at 0,
    // the value SetNull also puts back.
    const ItemStackingMode stacking = instance->ItemStackingMode();
    instance->SetTransferCount(
        stacking == ItemStackingMode::Single || stacking == ItemStackingMode::Stack ? 1 : 0);
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnChangeInventory(nullptr, instance.get(), InventoryEventType::Select, -1);
    }
}

// An ID of -1 is a plain request to deselect. With ignoreInventory a new instance of count 1 is
// made on each call, so repeating the call replaces the selection and does not toggle it. An item
// that is not found also ends the current selection, with a warning.
void RuntimeInventory::SelectItemByID(int32_t id, SelectItemMode mode, bool ignoreInventory) {
    if (id == -1) {
        SetNull();
        return;
    }
    InvInstancePtr instance = ignoreInventory ? std::make_shared<InvInstance>(id, 1)
                                              : playerInvCollection_.GetFirstInstance(id);
    if (InvInstance::IsValid(instance)) {
        SelectItem(instance, mode);
        return;
    }
    SetNull();
    InventoryManager* manager = KickStarter::inventoryManager();
    VelaDebug::LogWarning("Want to select inventory item " +
                          (manager != nullptr ? manager->GetLabel(id) : std::string()) +
                          " but player is not carrying it.");
}

void RuntimeInventory::ReselectLastItem() {
    if (InvInstance::IsValid(lastSelectedInstance_) &&
        playerInvCollection_.Contains(lastSelectedInstance_.get())) {
        // SelectItem takes a reference and writes lastSelectedInstance_ itself, so it is given a
        // local copy that stays the same throughout.
        InvInstancePtr last = lastSelectedInstance_;
        SelectItem(last, last->SelectItemMode());
    }
}

void RuntimeInventory::SetNull() {
    if (selectedInstance_ == nullptr) {
        return;
    }
    // The selection is emptied before the event is sent. Listeners therefore find nothing
    // selected, and a listener that calls SetNull again returns at once instead of sending a
    // second Deselect.
    InvInstancePtr was = std::move(selectedInstance_);
    selectedInstance_.reset();
    if (InvInstance::IsValid(was)) {
        // Whatever was held but not moved goes back to being part of the stack.
        was->SetTransferCount(0);
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnChangeInventory(nullptr, was.get(), InventoryEventType::Deselect, -1);
        }
    }
    // The highlight ends with the selection, after the event. When nothing was selected, the early
    // return above leaves the highlight as it was.
    highlightInstance_.reset();
}

// ---- Adding and removing ----

InvInstancePtr RuntimeInventory::Add(int32_t itemID, int32_t amount, bool selectAfter,
                                     int32_t playerID, bool addToFront) {
    return Add(std::make_shared<InvInstance>(itemID, amount), selectAfter, playerID, addToFront);
}

// Returns the instance now in the player's collection. A null result does not have to mean
// failure: it is also what the caller gets when the items went to another player, and selectAfter
// has no effect in that case.
InvInstancePtr RuntimeInventory::Add(const InvInstancePtr& newInstance, bool selectAfter,
                                     int32_t playerID, bool addToFront) {
    if (!InvInstance::IsValid(newInstance)) {
        return nullptr;
    }
    // With player 2 active, a playerID of -1 or 2 goes on to the player's own collection, while 3
    // goes to the stored collection of player 3.
    if (playerID >= 0 && playerID != ActivePlayerID()) {
        AddToOtherPlayer(newInstance, playerID, addToFront);
        return nullptr;
    }
    InvInstancePtr held =
        addToFront ? playerInvCollection_.Insert(newInstance, 0, OccupiedSlotBehaviour::ShiftItems)
                   : playerInvCollection_.Add(newInstance);
    // The returned instance is selected, not newInstance, because adding may have merged the new
    // items into a stack that was already there.
    if (selectAfter && held != nullptr) {
        SelectItem(held, SelectItemMode::Use);
    }
    return held;
}

void RuntimeInventory::AddToOtherPlayer(const InvInstancePtr& instance, int32_t playerID,
                                        bool addToFront) {
    InvCollection& other = OtherPlayerCollection(playerID);
    if (addToFront) {
        other.Insert(instance, 0, OccupiedSlotBehaviour::ShiftItems);
    } else {
        other.Add(instance);
    }
}

// On first use the collection is filled with that player's start items, so even a count query
// creates it. The reference stays good while further players are added, since map entries do not
// move, but not past the clear in OnInitPersistentEngine. The active player's ID is not redirected
// here: Add and GetCount test for it first, and callers of RemoveFromOtherPlayer must pass another
// player's ID.
InvCollection& RuntimeInventory::OtherPlayerCollection(int32_t playerID) {
    auto found = otherPlayers_.find(playerID);
    if (found == otherPlayers_.end()) {
        found = otherPlayers_.emplace(playerID, StartItemsFor(playerID)).first;
    }
    return found->second;
}

void RuntimeInventory::Remove(int32_t id) {
    playerInvCollection_.DeleteAllOfType(id);
}

void RuntimeInventory::Remove(const InvInstance* instance) {
    playerInvCollection_.Delete(instance);
}

void RuntimeInventory::Remove(int32_t id, int32_t amount) {
    playerInvCollection_.Delete(id, amount);
}

void RuntimeInventory::Remove(const std::string& name, int32_t amount) {
    InventoryManager* manager = KickStarter::inventoryManager();
    const InvItem* item = manager != nullptr ? manager->GetItem(name) : nullptr;
    if (item == nullptr) {
        return;
    }
    // An amount below 1 means all of them: 2 takes away two, while 0 or -1 deletes every item of
    // that type. An unknown name does nothing.
    if (amount >= 1) {
        Remove(item->id, amount);
    } else {
        Remove(item->id);
    }
}

void RuntimeInventory::RemoveAll() {
    playerInvCollection_.DeleteAll();
}

void RuntimeInventory::RemoveFromOtherPlayer(int32_t itemID, int32_t playerID) {
    OtherPlayerCollection(playerID).DeleteAllOfType(itemID);
}

void RuntimeInventory::RemoveFromOtherPlayer(int32_t itemID, int32_t amount, int32_t playerID) {
    OtherPlayerCollection(playerID).Delete(itemID, amount);
}

// Does nothing when addID is already carried or is unknown to the manager, and in those cases
// removeID stays too.
void RuntimeInventory::Replace(int32_t addID, int32_t removeID, int32_t addAmount) {
    InventoryManager* manager = KickStarter::inventoryManager();
    if (playerInvCollection_.Contains(addID) || manager == nullptr ||
        manager->GetItem(addID) == nullptr) {
        return;
    }
    auto instance = std::make_shared<InvInstance>(addID, addAmount);
    // Only the first stack of removeID is looked up, and the new item overwrites it in the same
    // slot. A negative index means there is no such slot, so the new item goes to the end.
    const int32_t index =
        playerInvCollection_.IndexOf(playerInvCollection_.GetFirstInstance(removeID).get());
    if (index >= 0) {
        playerInvCollection_.Insert(instance, index, OccupiedSlotBehaviour::Overwrite);
    } else {
        playerInvCollection_.AddToEnd(instance);
    }
}

// Only the collection changes here. The selected, hover and highlight items stay as they were.
void RuntimeInventory::AssignPlayerInventory(InvCollection collection) {
    playerInvCollection_ = std::move(collection);
}

// Not const, unlike the one-argument form, because asking about another player may create that
// player's collection.
int32_t RuntimeInventory::GetCount(int32_t invID, int32_t playerID) {
    if (playerID >= 0 && playerID != ActivePlayerID()) {
        return OtherPlayerCollection(playerID).GetCount(invID, true);
    }
    return GetCount(invID);
}

bool RuntimeInventory::IsCarryingItem(const InvInstance* instance) const {
    return InvInstance::IsValid(instance) && playerInvCollection_.Contains(instance);
}

// ---- Menus ----

bool RuntimeInventory::ProcessInventoryBoxClick(Menu* menu, MenuInventoryBox* inventoryBox,
                                                int32_t slot, MouseState mouseState) {
    if (inventoryBox == nullptr) {
        return false;
    }
    bool handled = true;
    // Default and container boxes break out of the switch so that the menu is recalculated after
    // the click. The hotspot-based route returns directly, since it may have turned the menu off.
    // Other box types count as handled without doing anything.
    switch (inventoryBox->inventoryBoxType) {
        case Vela_InventoryBoxType::Default:
        case Vela_InventoryBoxType::DisplayLastSelected:
            handled = inventoryBox->HandleDefaultClick(mouseState, slot);
            break;
        case Vela_InventoryBoxType::Container:
            handled = inventoryBox->ClickContainer(mouseState, slot);
            break;
        case Vela_InventoryBoxType::HotspotBased:
            return ClickHotspotBasedBox(menu, *inventoryBox, slot);
        default:
            return true;
    }
    if (menu != nullptr) {
        menu->Recalculate();
    }
    return handled;
}

bool RuntimeInventory::ClickHotspotBasedBox(Menu* menu, MenuInventoryBox& inventoryBox,
                                            int32_t slot) {
    const InvInstancePtr clicked = inventoryBox.GetInstance(slot);
    // The menu's target item goes before its hotspot: if the menu was opened for an item, the
    // click combines the two and the hotspot is not looked at.
    if (menu != nullptr && InvInstance::IsValid(menu->TargetInvInstance())) {
        menu->TargetInvInstance()->Combine(clicked, true);
        return true;
    }
    Hotspot* hotspot = menu != nullptr ? menu->TargetHotspot() : nullptr;
    if (hotspot == nullptr) {
        VelaDebug::LogWarning("Cannot handle inventory click since there is no active Hotspot.");
        return true;
    }
    if (InvInstance::IsValid(clicked)) {
        // The menu cannot be null here, because the hotspot came from it. It is closed before the
        // interaction starts.
        menu->TurnOff();
        if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
            interaction->UseInventoryOnHotspot(hotspot, clicked);
        }
    }
    return true;
}

void RuntimeInventory::ShowInteractions(const InvInstancePtr& instance) {
    hoverInstance_ = instance;
}

void RuntimeInventory::SetHoverItem(const InvInstancePtr& instance, bool showLabel) {
    hoverInstance_ = instance;
    showHoverLabel_ = showLabel;
}

void RuntimeInventory::SetHoverItem(const InvInstancePtr& instance,
                                    const MenuInventoryBox& inventoryBox) {
    bool showLabel = inventoryBox.updateHotspotLabelWhenHover;
    // For an icons-only box this replaces the box's own setting: a Default box with
    // updateHotspotLabelWhenHover off still shows the label.
    if (inventoryBox.displayType == ConversationDisplayType::IconOnly) {
        showLabel = !(inventoryBox.inventoryBoxType == Vela_InventoryBoxType::Container &&
                      IsItemSelected());
    }
    SetHoverItem(instance, showLabel);
}

void RuntimeInventory::HighlightItem(int32_t id, HighlightType type) {
    HighlightItem(playerInvCollection_.GetFirstInstance(id), type);
}

// The instance is stored before it is tested, so passing an invalid one replaces the current
// highlight, but state and pulse stay unchanged and no event is sent.
void RuntimeInventory::HighlightItem(const InvInstancePtr& instance, HighlightType type) {
    highlightInstance_ = instance;
    if (!InvInstance::IsValid(instance)) {
        return;
    }
    switch (type) {
        case HighlightType::Enable:
            // Enable and Disable change only the direction and leave pulse_ at its present value,
            // whereas the two pulsing types start again from 0.
            highlightState_ = HighlightState::Normal;
            pulseDirection_ = 1;
            break;
        case HighlightType::Disable:
            highlightState_ = HighlightState::Normal;
            pulseDirection_ = -1;
            break;
        case HighlightType::PulseOnce:
            highlightState_ = HighlightState::Flash;
            pulse_ = 0;
            pulseDirection_ = 1;
            break;
        case HighlightType::PulseContinually:
            highlightState_ = HighlightState::Pulse;
            pulse_ = 0;
            pulseDirection_ = 1;
            break;
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnInventoryHighlight(instance.get(), type);
    }
}

// Goes straight to the end value. The state is None both here and in HighlightItemOffInstant, so
// pulse_ tells them apart: 1 for on, 0 for off. Neither sends a highlight event.
void RuntimeInventory::HighlightItemOnInstant(int32_t id) {
    highlightInstance_ = playerInvCollection_.GetFirstInstance(id);
    highlightState_ = HighlightState::None;
    pulse_ = 1;
}

void RuntimeInventory::HighlightItemOffInstant() {
    highlightInstance_.reset();
    highlightState_ = HighlightState::None;
    pulse_ = 0;
}

std::string RuntimeInventory::GetInventoryCountText() const {
    // SelectItem starts a Single or Stack item at 1, which gives empty text; taking a second one
    // gives "2".
    if (IsItemSelected() && selectedInstance_->TransferCount() >= 2) {
        return Engine::NumberText::FormatInt(selectedInstance_->TransferCount());
    }
    return {};
}

// ---- Crafting ----

Recipe* RuntimeInventory::CalculateRecipe() {
    InventoryManager* manager = KickStarter::inventoryManager();
    if (manager == nullptr) {
        return nullptr;
    }
    // The manager's order decides when several recipes fit. The result points into the manager's
    // own list, so it must not be kept once that list changes.
    for (Recipe& recipe : manager->recipes) {
        if (recipe.CanBeCrafted(craftingInvCollection_)) {
            return &recipe;
        }
    }
    return nullptr;
}

// The recipe is not checked against the crafting area again, so the caller should pass one that
// CalculateRecipe has just returned. The recipe's onCreateRecipe is not read either; selectAfter
// alone decides whether the result is selected.
InvInstancePtr RuntimeInventory::PerformCrafting(const Recipe& recipe, bool selectAfter) {
    // The result must have a place before any ingredient is used up.
    auto result = std::make_shared<InvInstance>(recipe.resultID, 1);
    if (!playerInvCollection_.CanAdd(result)) {
        VelaDebug::LogWarning("Cannot craft " + recipe.label +
                              " since the inventory has no room for its result.");
        return nullptr;
    }
    craftingInvCollection_.DeleteRecipeIngredients(recipe);
    InvInstancePtr held = playerInvCollection_.Add(result);
    if (selectAfter && held != nullptr) {
        SelectItem(held, SelectItemMode::Use);
    }
    return held;
}

void RuntimeInventory::RemoveRecipes() {
    // The call is made on the receiving collection, and the argument is the one being emptied.
    playerInvCollection_.TransferAll(&craftingInvCollection_);
}

// ---- Saving ----

int32_t RuntimeInventory::SavedSelectedID() const {
    // Only the item's ID is saved, not which stack was held or how many of it. After loading, the
    // first stack with that ID is selected.
    return IsItemSelected() ? selectedInstance_->ItemID() : -1;
}

bool RuntimeInventory::SavedIsGiving() const {
    return IsItemSelected() && selectedInstance_->SelectItemMode() == SelectItemMode::Give;
}

// The ID is looked up in the player's collection before the crafting items return to it, so an
// item that lies only in the crafting area is not selected. An ID of 5 with isGivingItem set
// selects item 5 in Give mode; a negative ID deselects.
void RuntimeInventory::LoadMainData(int32_t selectedInventoryID, bool isGivingItem) {
    if (selectedInventoryID < 0) {
        SetNull();
    } else {
        SelectItemByID(selectedInventoryID,
                       isGivingItem ? SelectItemMode::Give : SelectItemMode::Use, false);
    }
    RemoveRecipes();
}

// The record comes in by value and goes back with two fields replaced, so whatever else the caller
// had filled in is kept.
MainData RuntimeInventory::SaveMainData(MainData data) const {
    data.selectedInventoryID = SavedSelectedID();
    data.isGivingItem = SavedIsGiving();
    return data;
}

void RuntimeInventory::LoadMainData(const MainData& data) {
    LoadMainData(data.selectedInventoryID, data.isGivingItem);
}

}  // namespace Vela
