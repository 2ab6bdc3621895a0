/*
 * Keeps a paged list of inventory entries in step with where they come from, and turns presses and
 * taps on its slots into selecting, combining and moving items. A refresh rebuilds the list, then
 * the number of slots shown, then the offset, and the slot lookups read that stored list through
 * the offset. A press may pick an item up before its click arrives, so the press leaves a note
 * that the click handler uses up. Clicks on item boxes go to the runtime inventory, which calls
 * back into the default or container handler here, and their answer decides whether the base class
 * handles the click as well.
 */
#include "velakit/menus/elements/MenuInventoryBox.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/NumberText.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/inventory/Container.h"
#include "velakit/inventory/InvCollection.h"
#include "velakit/inventory/InvItem.h"
#include "velakit/inventory/RuntimeInventory.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/menus/elements/detail/SlotPaging.h"

namespace Vela {

namespace {

bool Valid(const InvInstancePtr& instance) {
    return InvInstance::IsValid(instance);
}

// With no state handler the answer is false, so presses and clicks go on to the callers' own null
// checks.
bool InCutscene() {
    const StateHandler* handler = KickStarter::stateHandler();
    return handler != nullptr && handler->IsInCutscene();
}

}  // namespace

// ---- Contents ----

bool MenuInventoryBox::LimitsToCategories() const {
    // Container and Objectives boxes stay unfiltered even with limitToCategory set.
    // CollectionIndex asks the same question, so the filter and the index translation agree on
    // which lists are subsets.
    if (!limitToCategory) {
        return false;
    }
    switch (inventoryBoxType) {
        case Vela_InventoryBoxType::Default:
        case Vela_InventoryBoxType::CustomScript:
        case Vela_InventoryBoxType::DisplaySelected:
        case Vela_InventoryBoxType::DisplayLastSelected:
        case Vela_InventoryBoxType::CollectedDocuments:
        case Vela_InventoryBoxType::HotspotBased:
            return true;
        default:
            return false;
    }
}

Container* MenuInventoryBox::BoxContainer() const {
    // The container is looked up on each call, so a box without an override follows whichever
    // container is open at that moment.
    if (Container* own = overrideContainer.Get()) {
        return own;
    }
    const PlayerInput* input = KickStarter::playerInput();
    return input != nullptr ? input->activeContainer.Get() : nullptr;
}

// The entries are gathered in a local list and replace the stored one only at the end, because the
// CustomScript case takes the old list as its input. The returned reference is to the member, so
// the next call changes what a caller still holding it sees.
const std::vector<InvInstancePtr>& MenuInventoryBox::GetItemList(bool doLimit) {
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    std::vector<InvInstancePtr> entries;
    switch (inventoryBoxType) {
        case Vela_InventoryBoxType::Default:
        case Vela_InventoryBoxType::HotspotBased:
            if (inventory != nullptr) {
                entries = inventory->PlayerInvCollection().InvInstances();
            }
            break;
        case Vela_InventoryBoxType::DisplaySelected:
            if (inventory != nullptr && inventory->IsItemSelected()) {
                entries.push_back(inventory->SelectedInstance());
            }
            break;
        case Vela_InventoryBoxType::DisplayLastSelected:
            // The last selected item is listed only while the player's collection still contains
            // that very instance; one that has left the collection gives an empty list.
            if (inventory != nullptr && Valid(inventory->LastSelectedInstance()) &&
                inventory->PlayerInvCollection().Contains(
                    inventory->LastSelectedInstance().get())) {
                entries.push_back(inventory->LastSelectedInstance());
            }
            break;
        case Vela_InventoryBoxType::Container:
            if (const Container* container = BoxContainer()) {
                entries = container->invCollection.InvInstances();
            }
            break;
        case Vela_InventoryBoxType::CustomScript:
            // A script fills the list; only the filter and the padding apply.
            entries = invInstances;
            break;
        case Vela_InventoryBoxType::CollectedDocuments:
        case Vela_InventoryBoxType::Objectives:
            // Documents and objectives are listed by their own kinds, not as items.
            break;
    }
    // The filter drops empty entries along with those of other categories, so list positions stop
    // matching collection positions. With no category IDs set, nothing passes.
    if (doLimit && LimitsToCategories()) {
        std::erase_if(entries, [this](const InvInstancePtr& entry) {
            return !Valid(entry) || std::find(categoryIDs.begin(), categoryIDs.end(),
                                              entry->Item()->binID) == categoryIDs.end();
        });
    }
    // With 10 slots, 13 entries are padded to 20. Boxes showing a single held item stay at no
    // entry or one, and limitMaxScroll keeps the real length, so the last page can be shorter.
    if (inventoryBoxType != Vela_InventoryBoxType::DisplaySelected &&
        inventoryBoxType != Vela_InventoryBoxType::DisplayLastSelected && !limitMaxScroll) {
        detail::PadToWholePages(entries, maxSlots);
    }
    invInstances = std::move(entries);
    return invInstances;
}

InvInstancePtr MenuInventoryBox::GetInstance(int32_t slot) const {
    // The sum is made in 64 bits so that a large offset cannot overflow. A negative slot is
    // refused by itself, since offset 10 with slot -1 would otherwise land on entry 9 of the page
    // before.
    const int64_t index = int64_t{offset} + slot;
    if (slot < 0 || index < 0 || index >= static_cast<int64_t>(invInstances.size())) {
        return nullptr;
    }
    const InvInstancePtr& entry = invInstances[static_cast<size_t>(index)];
    return Valid(entry) ? entry : nullptr;
}

InvItem* MenuInventoryBox::GetItem(int32_t slot) const {
    InvInstancePtr instance = GetInstance(slot);
    return instance != nullptr ? instance->Item() : nullptr;
}

int32_t MenuInventoryBox::GetCount(int32_t slot) const {
    const InvInstancePtr instance = GetInstance(slot);
    if (instance == nullptr) {
        return 0;
    }
    // The held part of a stack is shown beside the cursor, so the slot shows what is left.
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    int32_t count = instance->Count();
    // The stored pointer must be the same instance: another stack of the same item keeps its full
    // count. A stack of 5 with 2 in transfer gives 3.
    if (inventory != nullptr && inventory->SelectedInstance() == instance &&
        instance->IsPartialTransform()) {
        count -= instance->TransferCount();
    }
    // The display mode is applied to what is left, not to the whole stack. Of 5 with 4 held, 1
    // remains, so OnlyIfMultiple gives 0 while Always gives 1.
    switch (inventoryItemCountDisplay) {
        case InventoryItemCountDisplay::Always:
            return count;
        case InventoryItemCountDisplay::Never:
            return 0;
        case InventoryItemCountDisplay::OnlyIfStackable:
            return instance->Item()->canCarryMultiple ? count : 0;
        case InventoryItemCountDisplay::OnlyIfMultiple:
            return count > 1 ? count : 0;
    }
    return 0;
}

// The answer is relative to the current page and is not limited to visible slots: with offset 10,
// entry 12 is slot 2 and entry 25 is slot 15.
int32_t MenuInventoryBox::GetItemSlot(const InvInstance* instance) const {
    for (size_t i = 0; i < invInstances.size(); ++i) {
        if (invInstances[i].get() == instance && Valid(invInstances[i])) {
            return static_cast<int32_t>(i) - offset;
        }
    }
    return -1;
}

// The search starts at the head of the whole list, so a match on an earlier page wins over one on
// the page being shown.
int32_t MenuInventoryBox::GetItemSlot(int32_t itemID) const {
    for (size_t i = 0; i < invInstances.size(); ++i) {
        if (Valid(invInstances[i]) && invInstances[i]->ItemID() == itemID) {
            return static_cast<int32_t>(i) - offset;
        }
    }
    return -1;
}

std::string MenuInventoryBox::GetLabel(int32_t slot, int32_t languageNumber) const {
    const InvItem* item = GetItem(slot);
    return item != nullptr ? item->GetLabel(languageNumber) : std::string();
}

std::string MenuInventoryBox::GetHotspotLabelOverride(int32_t slot, int32_t languageNumber) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    const InvInstancePtr instance = GetInstance(slot);
    // Asking for the label also reports the hover. This comes before the early return, so that
    // moving onto an empty slot passes on null instead of leaving the report out.
    if (inventory != nullptr) {
        inventory->SetHoverItem(instance, *this);
    }
    if (instance == nullptr || inventory == nullptr || !inventory->ShowHoverLabel()) {
        return {};
    }
    return GetLabel(slot, languageNumber);
}

// ---- Paging ----

int32_t MenuInventoryBox::MaxSlotsForOffset() const {
    return static_cast<int32_t>(invInstances.size());
}

void MenuInventoryBox::Refresh() {
    // The list has to be rebuilt first, because the slot count and the offset limit are both
    // worked out from its size.
    GetItemList(true);
    // A negative maxSlots counts as 0. With maxSlots 10, limitMaxScroll and 4 entries, a box
    // without UI slots shows 4, while one with 6 UI slots keeps all 6.
    const int32_t slots = std::max(0, maxSlots);
    const int32_t count = static_cast<int32_t>(invInstances.size());
    // UI slots are fixed controls; a framework-drawn box draws as many as it has entries.
    numSlots = uiSlots.empty() ? std::min(count, slots)
                               : std::min(slots, static_cast<int32_t>(uiSlots.size()));
    // The list may have shrunk since the last refresh, so an offset that was valid then is brought
    // back within the new limits.
    offset = detail::LimitedOffset(offset, numSlots, MaxSlotsForOffset());
}

void MenuInventoryBox::RecalculateSize(MenuSource /*source*/) {
    Refresh();
}

void MenuInventoryBox::Shift(Vela_ShiftInventory shiftType, int32_t amount) {
    // A box showing less than a full page stays where it is, such as a framework-drawn one with
    // limitMaxScroll, 4 entries and 10 slots.
    if (numSlots < maxSlots) {
        return;
    }
    ShiftOffset(shiftType, maxSlots, MaxSlotsForOffset(), amount);
}

// Any shift other than ShiftPrevious is treated as forward, which needs entries beyond the current
// page. With 20 entries and 10 slots, offset 0 can go forward (10 < 20) and offset 10 cannot (20 <
// 20).
bool MenuInventoryBox::CanBeShifted(Vela_ShiftInventory shiftType) const {
    if (invInstances.empty()) {
        return false;
    }
    if (shiftType == Vela_ShiftInventory::ShiftPrevious) {
        return offset != 0;
    }
    return offset + maxSlots < MaxSlotsForOffset();
}

// ---- Showing ----

MenuInventoryBox::~MenuInventoryBox() {
    DisconnectPresses();
}

// Buttons that no longer resolve are skipped, and the list is emptied afterwards, so calling this
// again does nothing. Both relinking and destruction rely on that.
void MenuInventoryBox::DisconnectPresses() {
    for (const Press& press : presses_) {
        if (Engine::Button* button = press.button.Get()) {
            button->onPointerDown.RemoveListener(press.token);
        }
    }
    presses_.clear();
}

void MenuInventoryBox::LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) {
    MenuElement::LinkUi(menu, canvas, addEventListeners);
    // Old listeners must go before new ones are added. With two on one button, the second call for
    // the same press would clear pickedUp_ and then stop because an item is already selected,
    // losing the note for the click.
    DisconnectPresses();
    UISlot::LinkAll(uiSlots, *this, menu, canvas, linkUIGraphic, uiPointerState, addEventListeners);
    if (!addEventListeners) {
        return;
    }
    // The listener captures a reference instead of the bare pointer, so a press that comes after
    // the box is gone finds nothing and does nothing.
    Engine::Ref<MenuInventoryBox> self = this;
    for (size_t i = 0; i < uiSlots.size(); ++i) {
        if (Engine::Button* button = uiSlots[i].uiButton.Get()) {
            const auto slot = static_cast<int32_t>(i);
            const int32_t token = button->onPointerDown.AddListener([self, slot] {
                if (MenuInventoryBox* box = self.Get()) {
                    box->OnSlotPressed(slot);
                }
            });
            presses_.push_back({button, token});
        }
    }
}

void MenuInventoryBox::OnSlotPressed(int32_t slot) {
    // A press may end without a click on this box, for example when the item is dragged out.
    // Clearing here keeps that old pick-up from matching a later click.
    pickedUp_.reset();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    const SettingsManager* settings = KickStarter::settingsManager();
    const InvInstancePtr pressed = GetInstance(slot);
    // preventSelection counts only for these two types; a HotspotBased box, for one, ignores it.
    // HandleDefaultClick applies the same test.
    const bool limited = inventoryBoxType == Vela_InventoryBoxType::Default ||
                         inventoryBoxType == Vela_InventoryBoxType::Container;
    // A container's items are taken by tapping them; only carried items are dragged out.
    if (inventory == nullptr || settings == nullptr || !settings->inventoryDragDrop ||
        pressed == nullptr || inventory->IsItemSelected() || InCutscene() ||
        (preventSelection && limited) || inventoryBoxType == Vela_InventoryBoxType::Container) {
        return;
    }
    inventory->SelectItem(pressed);
    // This is what lets ProcessClick tell the end of this press from a separate tap on an item
    // that was already held.
    pickedUp_ = pressed;
}

Engine::RectTransform* MenuInventoryBox::GetRectTransform(int32_t slot) const {
    return UISlot::RectOf(uiSlots, slot);
}

void MenuInventoryBox::HideAllUiSlots() {
    UISlot::HideAll(uiSlots);
}

void MenuInventoryBox::PreDisplay(int32_t slot, int32_t languageNumber, bool isActive) {
    (void)isActive;
    // The list is rebuilt once per pass, at slot 0, so the slots of one pass are drawn from the
    // same entries. A call for another slot alone uses the list from the last refresh.
    if (slot == 0) {
        Refresh();
    }
    ShowSlots(languageNumber);
}

void MenuInventoryBox::ShowSlots(int32_t languageNumber) {
    for (size_t i = 0; i < uiSlots.size(); ++i) {
        UISlot& ui = uiSlots[i];
        const int32_t slot = static_cast<int32_t>(i);
        // Controls beyond the slot count are switched off: with maxSlots 4 and 6 UI slots, slots 4
        // and 5 disappear. An empty slot within the count stays on, and its look is left to
        // ShowItem, which gets a null instance and uiHideStyle.
        if (slot >= numSlots) {
            ui.HideUIElement(UIHideStyle::DisableObject);
            continue;
        }
        ui.ShowUIElement(UIHideStyle::DisableObject);
        const InvInstancePtr instance = GetInstance(slot);
        ui.ShowItem(instance.get(), GetLabel(slot, languageNumber), GetCount(slot), displayType,
                    uiHideStyle);
    }
}

void MenuInventoryBox::VisitFields(Engine::FieldVisitor& v) {
    // The base fields are visited first. overrideContainer, invInstances and the press state are
    // not visited, so a visitor neither reads nor sets them.
    MenuElement::VisitFields(v);
    v.Field("uiSlots", uiSlots);
    v.Field("uiPointerState", uiPointerState);
    v.Field("inventoryBoxType", inventoryBoxType);
    v.Field("actionListOnClick", actionListOnClick);
    v.Field("maxSlots", maxSlots);
    v.Field("limitToCategory", limitToCategory);
    v.Field("categoryIDs", categoryIDs);
    v.Field("preventInteractions", preventInteractions);
    v.Field("preventSelection", preventSelection);
    v.Field("limitMaxScroll", limitMaxScroll);
    v.Field("updateHotspotLabelWhenHover", updateHotspotLabelWhenHover);
    v.Field("containerSelectMode", containerSelectMode);
    v.Field("displayType", displayType);
    v.Field("uiHideStyle", uiHideStyle);
    v.Field("linkUIGraphic", linkUIGraphic);
    v.Field("inventoryItemCountDisplay", inventoryItemCountDisplay);
}

// ---- Clicks ----

bool MenuInventoryBox::ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) {
    if (InCutscene()) {
        return false;
    }
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // This is recorded before the click acts, since acting on the item can change what the slot
    // holds. A tap on an empty slot records null.
    if (mouseState == MouseState::SingleClick && inventory != nullptr) {
        inventory->lastClickedInstance = GetInstance(slot);
    }
    // The tap that ends a press which picked the item up: it is held, and stays so.
    const InvInstancePtr pickedUp = std::move(pickedUp_);
    // A pick-up counts for one click only, whichever way that click goes, so the next tap on the
    // same slot is handled as usual.
    pickedUp_.reset();
    // The item must still be in this slot and still be held; released over another slot, the click
    // goes through normal handling. Without this exit, the tap would reach the handlers with held
    // and clicked item the same, and could combine the item with itself.
    if (pickedUp != nullptr && mouseState == MouseState::SingleClick &&
        GetInstance(slot) == pickedUp && inventory != nullptr &&
        inventory->SelectedInstance() == pickedUp) {
        return MenuElement::ProcessClick(menu, slot, mouseState);
    }
    bool handled = true;
    switch (inventoryBoxType) {
        case Vela_InventoryBoxType::CustomScript:
            // The game hears it as OnMenuElementClick, raised below.
            break;
        case Vela_InventoryBoxType::Objectives:
        case Vela_InventoryBoxType::CollectedDocuments:
            if (ActionListAsset* list = actionListOnClick.Get()) {
                list->Interact();
            }
            break;
        default:
            handled = inventory != nullptr &&
                      inventory->ProcessInventoryBoxClick(&menu, this, slot, mouseState);
            break;
    }
    if (!handled) {
        // The sound and the event are for clicks that did something.
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnMenuElementClick(&menu, this, slot, static_cast<int32_t>(mouseState));
        }
        return false;
    }
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

int32_t MenuInventoryBox::CollectionIndex(int32_t i) const {
    // An unfiltered list has its entries at their collection positions, so the index passes
    // straight through.
    if (!LimitsToCategories() || i < 0) {
        return i;
    }
    // A filtered box shows a subset: entry i stands where that entry lies in the collection.
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // In a filtered list, padding and positions past the end have no place in the collection and
    // give -1. For a collection of key, lamp and coin with the lamp filtered out, the coin is
    // entry 1 here but index 2 there.
    if (inventory == nullptr || static_cast<size_t>(i) >= invInstances.size() ||
        !Valid(invInstances[static_cast<size_t>(i)])) {
        return -1;
    }
    return inventory->PlayerInvCollection().IndexOf(invInstances[static_cast<size_t>(i)].get());
}

// The tap goes through stages whose order matters: open interaction menus, the conversation check,
// items held from elsewhere, then the interaction method. By the last stage, a held item comes
// either from the player's collection or from this box's own container.
bool MenuInventoryBox::HandleDefaultClick(MouseState mouseState, int32_t slot) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    const SettingsManager* settings = KickStarter::settingsManager();
    if (inventory == nullptr || settings == nullptr) {
        return false;
    }
    const InvInstancePtr selected =
        inventory->IsItemSelected() ? inventory->SelectedInstance() : nullptr;
    const int32_t index = offset + slot;
    const InvInstancePtr clicked = GetInstance(slot);
    const bool limited = inventoryBoxType == Vela_InventoryBoxType::Default ||
                         inventoryBoxType == Vela_InventoryBoxType::Container;
    const bool interactionsAllowed = !(preventInteractions && limited);
    const bool selectionAllowed = !(preventSelection && limited);
    PlayerMenus* menus = KickStarter::playerMenus();

    // With an interaction menu open, the tap switches it to the clicked item, or just closes it on
    // an empty slot. This comes before the conversation check, so it also works during a
    // conversation.
    if (settings->inventoryInteractions == InventoryInteractions::Multiple && menus != nullptr &&
        menus->IsInteractionMenuOn()) {
        menus->CloseInteractionMenus();
        if (clicked != nullptr) {
            inventory->ShowInteractions(clicked);
        }
        return true;
    }
    // Single overrides the game's general interaction method, so inventory clicks are then context
    // sensitive whatever that is set to.
    const InteractionMethod method =
        settings->inventoryInteractions == InventoryInteractions::Single
            ? InteractionMethod::ContextSensitive
            : settings->interactionMethod;
    // The tap is refused during a conversation only when both settings are off; either one lets it
    // through.
    if (const StateHandler* handler = KickStarter::stateHandler();
        handler != nullptr && handler->gameState() == GameState::DialogOptions &&
        !settings->allowInventoryInteractionsDuringConversations &&
        !settings->allowGameplayDuringConversations) {
        return false;
    }
    if (menus != nullptr) {
        menus->CloseInteractionMenus();
    }
    inventory->HighlightItemOffInstant();

    InvCollection& player = inventory->PlayerInvCollection();
    const bool fromElsewhere = selected != nullptr && !player.Contains(selected.get());
    if (inventoryBoxType == Vela_InventoryBoxType::Default) {
        if (selected != nullptr && !inventory->CanTransferContainerItemsToInventory(
                                       selected->GetSourceContainer(), selected.get())) {
            return false;
        }
        // In the player's box, a held item is put down on an empty slot, and one from elsewhere is
        // taken in on any slot. An item already carried moves only if reordering is allowed, but
        // is let go of either way.
        if (clicked == nullptr || fromElsewhere) {
            if (selected == nullptr) {
                return false;
            }
            if (fromElsewhere || settings->canReorderItems) {
                // An empty slot has no entry to look up and would give -1 in a filtered list, so
                // its plain list position is used: offset 10 and slot 3 give 13.
                const int32_t at = clicked != nullptr ? CollectionIndex(index) : index;
                player.Insert(selected, at, OccupiedSlotBehaviour::ShiftItems);
            }
            inventory->SetNull();
            return true;
        }
    } else if (inventoryBoxType == Vela_InventoryBoxType::Container) {
        // An item held from another container is refused here. ClickContainer takes that false as
        // its cue to put the item into this container itself.
        if (fromElsewhere && selected->GetSourceContainer() != BoxContainer()) {
            return false;
        }
    } else if (fromElsewhere) {
        return false;
    }

    switch (method) {
        case InteractionMethod::ChooseHotspotThenInteraction:
            if (selected != nullptr) {
                // This is tested before the put-down case, so with interactions allowed a tap on
                // the held item's own slot combines. The clicked == selected case below then
                // matters for taps when interactions are prevented.
                if (mouseState == MouseState::SingleClick && clicked != nullptr &&
                    interactionsAllowed) {
                    selected->Combine(clicked);
                    return true;
                }
                if ((mouseState == MouseState::RightClick || clicked == selected) &&
                    selectionAllowed) {
                    inventory->SetNull();
                    return true;
                }
                return false;
            }
            if (clicked == nullptr) {
                return false;
            }
            if (!interactionsAllowed) {
                if (selectionAllowed) {
                    inventory->SelectItem(clicked);
                }
                return true;
            }
            inventory->ShowInteractions(clicked);
            return true;
        case InteractionMethod::ChooseInteractionThenHotspot:
            if (mouseState != MouseState::SingleClick || clicked == nullptr) {
                return false;
            }
            // Tapping the held item again, or any item while interactions are prevented, selects
            // the clicked item instead of combining.
            if (selected != nullptr && clicked != selected && interactionsAllowed) {
                selected->Combine(clicked);
            } else if (selectionAllowed) {
                inventory->SelectItem(clicked);
            }
            return true;
        case InteractionMethod::CustomScript:
            return true;
        case InteractionMethod::ContextSensitive:
            break;
    }

    // Only ContextSensitive gets this far, because the other methods have returned. A right click
    // examines when nothing is held and otherwise lets go of the held item, or calls RemoveStack
    // on its own slot in Stack mode.
    if (mouseState == MouseState::RightClick) {
        if (selected == nullptr) {
            if (clicked == nullptr || !interactionsAllowed) {
                return false;
            }
            clicked->Examine();
            return true;
        }
        if (!selectionAllowed) {
            return false;
        }
        if (clicked == selected && selected->ItemStackingMode() == ItemStackingMode::Stack) {
            selected->RemoveStack();
        } else {
            inventory->SetNull();
        }
        return true;
    }
    if (mouseState != MouseState::SingleClick || clicked == nullptr) {
        return false;
    }
    if (selected == nullptr) {
        if (!interactionsAllowed) {
            if (selectionAllowed) {
                inventory->SelectItem(clicked);
            }
            return true;
        }
        clicked->Use(true);
        return true;
    }
    if (interactionsAllowed) {
        selected->Combine(clicked);
        return true;
    }
    if (!selectionAllowed) {
        return false;
    }
    // This point needs a held item, selection allowed and interactions prevented. Other pairs of
    // items change nothing, yet the tap still counts as handled.
    if (clicked == selected) {
        inventory->SelectItem(selected);
    } else if (settings->canReorderItems && clicked->ItemID() == selected->ItemID()) {
        // Two entries of the same item: the held one is aimed at the clicked one's place, with
        // FailTransfer so that no other item is asked to move. It is deselected whatever the
        // insert gives back.
        player.Insert(selected, CollectionIndex(index), OccupiedSlotBehaviour::FailTransfer);
        inventory->SetNull();
    }
    return true;
}

bool MenuInventoryBox::ClickContainer(MouseState mouseState, int32_t slot) {
    Container* container = BoxContainer();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (container == nullptr || inventory == nullptr) {
        return false;
    }
    // The container is read directly, not through the stored list. Container boxes are never
    // filtered, so offset + slot is the same position in both.
    const InvInstancePtr clicked = container->invCollection.GetInstanceAtIndex(offset + slot);
    const InvInstancePtr selected =
        inventory->IsItemSelected() ? inventory->SelectedInstance() : nullptr;
    const bool interactionsAllowed = !preventInteractions;
    if (mouseState == MouseState::RightClick) {
        if (interactionsAllowed && clicked != nullptr) {
            return HandleDefaultClick(mouseState, slot);
        }
        if (selected == nullptr) {
            return false;
        }
        if (clicked == selected && selected->CanStack()) {
            selected->RemoveStack();
        } else {
            inventory->SetNull();
        }
        return true;
    }
    if (mouseState != MouseState::SingleClick) {
        return false;
    }
    if (selected != nullptr) {
        // This has to come before the default handler, which could combine the held item with
        // itself when its own slot is tapped.
        if (clicked == selected && selected->CanStack()) {
            selected->AddStack();
            return true;
        }
        // Combining is tried first. If the default handler refuses, the tap means putting the held
        // item into the container.
        if (interactionsAllowed && clicked != nullptr && HandleDefaultClick(mouseState, slot)) {
            return true;
        }
        inventory->SetNull();
        int32_t at = offset + slot;
        // A position beyond a size-limited container is replaced by -1: with 12 slots in the
        // container, offset 10 and slot 3 give 13, which is too high. A maxSlots of 0 skips this
        // limit.
        if (container->maxSlots > 0 && at >= container->maxSlots) {
            at = -1;
        }
        container->invCollection.Insert(selected, at,
                                        container->swapIfFull && container->maxSlots > 0
                                            ? OccupiedSlotBehaviour::SwapItems
                                            : OccupiedSlotBehaviour::ShiftItems);
        return true;
    }
    if (clicked == nullptr) {
        return false;
    }
    switch (containerSelectMode) {
        case ContainerSelectMode::MoveToInventory:
        case ContainerSelectMode::MoveToInventoryAndSelect:
            return MoveToInventory(clicked);
        case ContainerSelectMode::SelectItemOnly:
            // With interactions prevented, the item is selected directly, so preventSelection is
            // not consulted on this path; the default handler would check it.
            if (!interactionsAllowed) {
                inventory->SelectItem(clicked);
                return true;
            }
            return HandleDefaultClick(mouseState, slot);
        case ContainerSelectMode::CustomScript:
            return true;
    }
    return false;
}

// The caller must already have checked that the inventory exists and that the clicked entry is not
// null, since both are used here unchecked.
bool MenuInventoryBox::MoveToInventory(const InvInstancePtr& clicked) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    const bool select = containerSelectMode == ContainerSelectMode::MoveToInventoryAndSelect;
    if (clicked->ItemStackingMode() != ItemStackingMode::All) {
        clicked->SetTransferCount(1);
    }
    const InvCollection* source = clicked->GetSource();
    // Each pass moves part of the stack; one that moves nothing would move nothing ever again.
    while (InvInstance::IsValid(clicked) && clicked->GetSource() == source) {
        // The count is taken before the transfer, because Add may lower it on this same instance.
        // A drop from 5 to 4 counts as progress; staying at 5 in the same collection ends the
        // loop.
        const int32_t before = clicked->Count();
        InvInstancePtr held = inventory->Add(clicked, select);
        const bool moved =
            held != nullptr && (!InvInstance::IsValid(clicked) || clicked->GetSource() != source ||
                                clicked->Count() < before);
        if (!moved) {
            VelaDebug::LogWarning("The inventory cannot take " + clicked->Item()->label +
                                  ", so it stays in the container.");
            break;
        }
        // For an item that cannot be carried in multiples, the loop ends once the player carries
        // one, instead of trying to take the rest of the stack.
        if (!clicked->Item()->canCarryMultiple && inventory->IsCarryingItem(clicked->ItemID())) {
            break;
        }
    }
    // The tap counts as handled even if the inventory took nothing.
    return true;
}

}  // namespace Vela
