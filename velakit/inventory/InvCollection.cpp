/*
 * Keeps item instances in numbered slots and does their stacking, swapping, moving, removing,
 * counting and saving. A held instance links back to its collection through holder_, a weak
 * pointer to the collection's self_ token; Adopt and Release have to keep that link in step with
 * slots_. Items enter through Add, which tops up stacks and gaps along the slots, or through
 * Insert, which works on one slot; CanAccept holds the rules for both. Removal mostly empties
 * instances and leaves it to Clean to let go of their slots, so indices can change with any such
 * call.
 */
#include "velakit/inventory/InvCollection.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/NumberText.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/inventory/Container.h"
#include "velakit/inventory/InventoryManager.h"
#include "velakit/inventory/InventorySwitches.h"
#include "velakit/inventory/Recipe.h"
#include "velakit/inventory/RuntimeInventory.h"

namespace Vela {

namespace {

bool SameStackableItem(const InvInstance& a, const InvInstance& b) {
    return a.Item() != nullptr && a.Item() == b.Item() && a.Item()->canCarryMultiple;
}

void WarnNoRoom(const std::string& itemLabel, int64_t count) {
    VelaDebug::LogWarning("Cannot add " + Engine::NumberText::FormatInt(count) +
                          " of inventory item " + itemLabel +
                          " since the collection has no room for them.");
}

}  // namespace

// Instances find their collection through self_, so the move takes that token over and points it
// at the new address: held instances follow without being touched. The source gets an empty slot
// list and a token of its own, so it can be used again.
InvCollection::InvCollection(InvCollection&& other) noexcept
    : maxSlots_(other.maxSlots_),
      slots_(std::move(other.slots_)),
      categories_(std::move(other.categories_)),
      container_(other.container_),
      self_(std::move(other.self_)) {
    *self_ = this;
    other.slots_.clear();
    other.self_ = std::make_shared<InvCollection*>(&other);
}

InvCollection& InvCollection::operator=(InvCollection&& other) noexcept {
    // Without this check a move onto itself would end in clearing its own slots.
    if (this == &other) {
        return *this;
    }
    // Dropping the old identity expires it in every instance that was held here. The holding
    // container stays: items assigned to a container's collection are that container's.
    maxSlots_ = other.maxSlots_;
    slots_ = std::move(other.slots_);
    categories_ = std::move(other.categories_);
    self_ = std::move(other.self_);
    *self_ = this;
    other.slots_.clear();
    other.self_ = std::make_shared<InvCollection*>(&other);
    return *this;
}

InvCollection::InvCollection(const std::vector<InvInstancePtr>& instances) {
    for (const InvInstancePtr& instance : instances) {
        Insert(instance, -1, OccupiedSlotBehaviour::ShiftItems);
    }
    Clean();
}

// Running state shared by the AppendStacks calls of one build, because the limit and the tallies
// have to span all entries.
struct InvCollection::Fill {
    size_t slotLimit = kMaxBuiltSlots;
    /// Items that cannot carry multiple and already have their one slot.
    std::set<int32_t> singles;
    /// By item ID: the label and how many were left out.
    std::map<int32_t, std::pair<std::string, int64_t>> leftOut;
};

// Splits count into slots of at most maxCount: 7 with a maxCount of 3 gives slots of 3, 3 and 1.
// An item that cannot stack gets one slot however large the count. What the category list, an
// earlier single or the slot limit keeps out is added to fill.leftOut. Unlike Add, this does not
// call Changed.
void InvCollection::AppendStacks(InvInstancePtr first, int64_t count, Fill& fill) {
    if (!InvInstance::IsValid(first)) {
        return;
    }
    const InvItem& item = *first->Item();
    const bool refused = ItemBlockedByCategory(&item) ||
                         (!item.canCarryMultiple && !fill.singles.insert(item.id).second);
    // A maxCount below 1 is read as 1; a stack of 0 would fill slot after slot without ever
    // lowering left.
    const int64_t stack = item.canCarryMultiple ? std::max(item.maxCount, 1) : 1;
    int64_t left = item.canCarryMultiple ? count : 1;
    while (!refused && left > 0 && slots_.size() < fill.slotLimit) {
        const auto amount = static_cast<int32_t>(std::min(left, stack));
        // The first round uses the passed instance itself. Moving it out leaves first null, so
        // later rounds copy the slot just added.
        InvInstancePtr slot =
            first != nullptr ? std::move(first) : slots_.back()->SeparateCopy(amount);
        slot->SetCount(amount);
        Adopt(slot);
        slots_.push_back(std::move(slot));
        left -= amount;
    }
    if (left > 0) {
        auto& [label, total] = fill.leftOut[item.id];
        label = item.label;
        total += left;
    }
}

void InvCollection::ReportLeftOut(const Fill& fill) const {
    for (const auto& [id, leftOut] : fill.leftOut) {
        WarnNoRoom(leftOut.first, leftOut.second);
    }
}

// Builds from item definitions, using each item's own count. One Fill serves the whole list, so a
// non-stacking item listed twice gets one slot and is reported once.
InvCollection InvCollection::FromItems(const std::vector<InvItem*>& items) {
    InvCollection collection;
    Fill fill;
    for (InvItem* item : items) {
        if (item != nullptr) {
            collection.AppendStacks(std::make_shared<InvInstance>(item, item->count), item->count,
                                    fill);
        }
    }
    collection.ReportLeftOut(fill);
    collection.Clean();
    return collection;
}

void InvCollection::Adopt(const InvInstancePtr& instance) {
    if (instance != nullptr) {
        instance->holder_ = self_;
    }
}

// Clears the link only if it still names this collection: an instance already adopted elsewhere
// keeps its new holder.
void InvCollection::Release(const InvInstancePtr& instance) {
    if (instance != nullptr && instance->holder_.lock() == self_) {
        instance->holder_.reset();
    }
}

// The index has to lie inside slots_. Releasing before adopting leaves the link set even when the
// same instance is put back.
void InvCollection::Put(size_t index, InvInstancePtr instance) {
    Release(slots_[index]);
    Adopt(instance);
    slots_[index] = std::move(instance);
}

void InvCollection::Changed(InvInstance* instance, InventoryEventType type, int32_t amount) {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnChangeInventory(this, instance, type, amount);
    }
}

// Raises the failure event for a valid instance and returns null, so that callers can refuse in a
// single return statement.
InvInstancePtr InvCollection::Refuse(const InvInstancePtr& addInstance) const {
    if (InvInstance::IsValid(addInstance)) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnUseContainerFail(GetSourceContainer(addInstance.get()),
                                            addInstance.get());
        }
    }
    return nullptr;
}

void InvCollection::ReportUnplaced(const InvInstancePtr& leftover) const {
    if (!InvInstance::IsValid(leftover)) {
        return;
    }
    WarnNoRoom(leftover->Item()->label, leftover->TransferCount());
    Refuse(leftover);
}

// Finds a partly filled stack of the same item, other than the instance itself. Add asks this
// after CanAccept refuses, since a full collection can still take some: 2 out of 5 into a stack
// with room for 2.
bool InvCollection::HasStackRoomFor(const InvInstancePtr& instance) const {
    if (!InvInstance::IsValid(instance) || ItemBlockedByCategory(instance->Item())) {
        return false;
    }
    return std::any_of(slots_.begin(), slots_.end(), [&](const InvInstancePtr& slot) {
        return InvInstance::IsValid(slot) && slot != instance &&
               SameStackableItem(*slot, *instance) && slot->Capacity() > 0;
    });
}

// ---- Rules ----

bool InvCollection::ItemBlockedByCategory(const InvItem* item) const {
    if (!categories_.has_value() || categories_->empty() || item == nullptr) {
        return false;
    }
    return std::find(categories_->begin(), categories_->end(), item->binID) == categories_->end();
}

// The crafting collection can be reordered whatever the switch says. The answer also decides
// whether Clean keeps gaps and whether Insert may pad.
bool InvCollection::CanReorder() const {
    if (InventorySwitches().canReorderItems) {
        return true;
    }
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    return inventory != nullptr && &inventory->CraftingInvCollection() == this;
}

bool InvCollection::IsPlayerInventory() const {
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    return inventory != nullptr && &inventory->PlayerInvCollection() == this;
}

// Changes nothing and tests in order: an instance already held passes at once; then a second copy
// of a non-stacking item, a blocked category and a container's transfer rule each refuse. Only
// after these does the slot count. A slot of -1 names none, which leaves the size limit and the
// behaviour to decide.
bool InvCollection::CanAccept(const InvInstancePtr& instance, int32_t slot,
                              OccupiedSlotBehaviour behaviour) const {
    if (!InvInstance::IsValid(instance)) {
        return false;
    }
    if (Contains(instance.get())) {
        return true;
    }
    if (!instance->Item()->canCarryMultiple && Contains(instance->ItemID())) {
        return false;
    }
    if (ItemBlockedByCategory(instance->Item())) {
        return false;
    }
    if (IsPlayerInventory()) {
        Container* container = GetSourceContainer(instance.get());
        RuntimeInventory* inventory = KickStarter::runtimeInventory();
        if (container != nullptr && inventory != nullptr &&
            !inventory->CanTransferContainerItemsToInventory(container, instance.get())) {
            return false;
        }
    }
    if (slot >= 0 && slot < static_cast<int32_t>(slots_.size())) {
        const InvInstancePtr& occupant = slots_[slot];
        if (!InvInstance::IsValid(occupant)) {
            return true;
        }
        if (SameStackableItem(*occupant, *instance) &&
            occupant->Capacity() >= instance->TransferCount()) {
            return true;
        }
    }
    // A full collection still takes an item that replaces the occupant or trades places with it,
    // as neither adds a slot. With maxSlots_ 4 and 4 slots, ShiftItems and FailTransfer are
    // refused here.
    return maxSlots_ <= 0 || static_cast<int32_t>(slots_.size()) < maxSlots_ ||
           behaviour == OccupiedSlotBehaviour::SwapItems ||
           behaviour == OccupiedSlotBehaviour::Overwrite;
}

// Cuts slots beyond the limit, drops emptied ones and trims empties at the end. The slots A,
// empty, B, empty become A, B, or A, empty, B where reordering is allowed. An index found before
// the call may be wrong after it.
void InvCollection::Clean() {
    if (maxSlots_ > 0 && static_cast<int32_t>(slots_.size()) > maxSlots_) {
        // resize alone would leave the cut instances linked to this collection if something else
        // still holds them.
        for (size_t i = static_cast<size_t>(maxSlots_); i < slots_.size(); ++i) {
            Release(slots_[i]);
        }
        slots_.resize(maxSlots_);
    }
    // One pass: emptied slots are let go, and close up unless the order is the player's.
    const bool keepGaps = CanReorder();
    size_t kept = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
        InvInstancePtr& slot = slots_[i];
        if (!InvInstance::IsValid(slot)) {
            Release(slot);
            slot.reset();
            if (!keepGaps) {
                continue;
            }
        }
        if (kept != i) {
            slots_[kept] = std::move(slot);
        }
        ++kept;
    }
    slots_.resize(kept);
    while (!slots_.empty() && slots_.back() == nullptr) {
        slots_.pop_back();
    }
}

// ---- Adding ----

InvInstancePtr InvCollection::Add(InvInstancePtr addInstance) {
    // Tops up stacks or takes an empty slot, whichever comes first in slot order. A fresh instance
    // of 5 facing stacks with room for 2 and 1 adds 2, then 1, and passes the last 2 to Insert.
    // The same 5 from another collection adds 2 and leaves 3 there.
    if (!CanAccept(addInstance, -1, OccupiedSlotBehaviour::ShiftItems) &&
        !HasStackRoomFor(addInstance)) {
        return Refuse(addInstance);
    }
    InvCollection* source = addInstance->GetSource();
    // Exactly the transfer count moves. A fresh instance (no collection holds it) has nowhere to
    // keep what one slot cannot take, so that count is spread over as many slots as it needs;
    // an instance from a collection leaves the rest in its source.
    const bool fresh = source == nullptr;
    int32_t remaining = addInstance->TransferCount();
    InvInstancePtr result;
    for (size_t i = 0; i < slots_.size() && remaining > 0; ++i) {
        const InvInstancePtr& candidate = slots_[i];
        if (InvInstance::IsValid(candidate) &&
            (candidate == addInstance || !SameStackableItem(*candidate, *addInstance) ||
             candidate->Capacity() <= 0)) {
            continue;
        }
        // Held from here on: the events raised below may change the slots.
        InvInstancePtr slot = candidate;
        if (!InvInstance::IsValid(slot)) {
            // An empty slot takes all that remains, so the transfer count is set to that first.
            addInstance->SetTransferCount(remaining);
            InvInstancePtr copy = addInstance->CreateTransferInstance();
            if (i < slots_.size()) {
                Put(i, copy);
            } else {  // a listener of the removal shortened the slots
                Adopt(copy);
                slots_.push_back(copy);
            }
            Changed(copy.get(), InventoryEventType::Add, -1);
            if (result == nullptr) {
                result = copy;
            }
            remaining = 0;
            break;
        }
        const int32_t room = slot->Capacity();
        // The transfer count is lowered to the room first, because CreateTransferInstance works
        // from it. The new instance is not stored; only its count is read, so the stack grows by
        // what really came out.
        addInstance->SetTransferCount(std::min(remaining, room));
        const int32_t moved = std::min(addInstance->CreateTransferInstance()->Count(), room);
        slot->SetCount(slot->Count() + moved);
        Changed(slot.get(), InventoryEventType::Add, moved);
        if (result == nullptr) {
            result = slot;
        }
        remaining -= moved;
        if (!fresh || !InvInstance::IsValid(addInstance)) {
            break;
        }
    }
    if (result == nullptr) {
        return Insert(addInstance, -1, OccupiedSlotBehaviour::ShiftItems);
    }
    // No source keeps the rest of a fresh instance, so what finds no slot is at least reported.
    if (fresh && remaining > 0 && InvInstance::IsValid(addInstance)) {
        addInstance->SetTransferCount(remaining);
        if (Insert(addInstance, -1, OccupiedSlotBehaviour::ShiftItems) == nullptr) {
            ReportUnplaced(addInstance);
        }
    }
    if (source != nullptr && source != this) {
        source->Clean();
    }
    Clean();
    return InvInstance::IsValid(result) ? result : nullptr;
}

InvInstancePtr InvCollection::AddToEnd(InvInstancePtr addInstance) {
    return Insert(std::move(addInstance), -1, OccupiedSlotBehaviour::ShiftItems);
}

// Places the transfer count at one slot. A negative index means the first empty slot, else the
// end; an occupied slot is stacked onto if possible, otherwise the behaviour decides; an index
// past the end appends. The result is the instance that holds the items afterwards, which need not
// be the one passed, or null when nothing went in.
InvInstancePtr InvCollection::Insert(InvInstancePtr addInstance, int32_t index,
                                     OccupiedSlotBehaviour behaviour) {
    const int32_t size = static_cast<int32_t>(slots_.size());
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // Swapping a player's item for a non-stacking one the player already has would give the player
    // two of it, so the item is shifted in instead. For a move inside the player inventory itself,
    // the inHere branch below sets the swap again.
    if (index >= 0 && behaviour == OccupiedSlotBehaviour::SwapItems && index < size &&
        InvInstance::IsValid(slots_[index]) && !slots_[index]->Item()->canCarryMultiple &&
        inventory != nullptr && InvInstance::IsValid(addInstance) &&
        inventory->PlayerInvCollection().Contains(addInstance.get()) &&
        inventory->PlayerInvCollection().Contains(slots_[index]->ItemID())) {
        behaviour = OccupiedSlotBehaviour::ShiftItems;
    }
    if (!CanAccept(addInstance, index, behaviour)) {
        return Refuse(addInstance);
    }
    const bool inHere = Contains(addInstance.get());
    if (inHere) {
        // A move inside one collection needs reordering to be allowed. Otherwise, or with an index
        // past the limit, the instance stays where it is and is returned as it stands.
        if (!CanReorder() || (maxSlots_ > 0 && index >= maxSlots_)) {
            return addInstance;
        }
        behaviour = OccupiedSlotBehaviour::SwapItems;
    }
    InvCollection* origin = inHere ? this : addInstance->GetSource();
    int32_t amount = -1;
    InvInstancePtr result;
    bool append = false;

    if (index < 0) {
        append = true;
        // An instance met before any gap is already as far forward as it can go.
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i] == addInstance) {
                return addInstance;
            }
            if (!InvInstance::IsValid(slots_[i])) {
                result = addInstance->CreateTransferInstance();
                Put(i, result);
                append = false;
                break;
            }
        }
    } else if (index < size && InvInstance::IsValid(slots_[index])) {
        InvInstancePtr occupant = slots_[index];
        if (occupant == addInstance) {
            return addInstance;
        }
        // Once CanAccept has passed, stacking wins over every behaviour, Overwrite included. With
        // room for 2 and a transfer count of 5, 2 move over and 3 stay behind.
        if (SameStackableItem(*occupant, *addInstance) && occupant->Capacity() > 0) {
            const int32_t room = occupant->Capacity();
            if (room < addInstance->TransferCount()) {
                addInstance->SetTransferCount(room);
            }
            const int32_t moved = std::min(addInstance->CreateTransferInstance()->Count(), room);
            occupant->SetCount(occupant->Count() + moved);
            result = occupant;
            amount = moved;
        } else {
            switch (behaviour) {
                case OccupiedSlotBehaviour::ShiftItems:
                    result = addInstance->CreateTransferInstance();
                    Adopt(result);
                    slots_.insert(slots_.begin() + index, result);
                    break;
                case OccupiedSlotBehaviour::SwapItems: {
                    // A fresh instance has no slot to give the occupant in return.
                    if (origin == nullptr) {
                        return nullptr;
                    }
                    // Part of a stack cannot swap: the rest would need the slot the occupant is to
                    // move into.
                    if (addInstance->TransferCount() != addInstance->Count()) {
                        return Refuse(addInstance);
                    }
                    const int32_t originIndex = origin->IndexOf(addInstance.get());
                    if (originIndex < 0) {
                        return Refuse(addInstance);
                    }
                    // Each adoption overwrites the other's, also when both lie here.
                    origin->slots_[originIndex] = occupant;
                    slots_[index] = addInstance;
                    origin->Adopt(occupant);
                    Adopt(addInstance);
                    // If the moved instance was the selected one, the selection passes to the item
                    // it displaced, in use mode.
                    if (inventory != nullptr && inventory->SelectedInstance() == addInstance) {
                        inventory->SelectItem(occupant, SelectItemMode::Use);
                    }
                    if (origin != this) {
                        origin->Clean();
                    }
                    Clean();
                    Changed(addInstance.get(), InventoryEventType::Add, -1);
                    return addInstance;
                }
                case OccupiedSlotBehaviour::FailTransfer:
                    return Refuse(addInstance);
                case OccupiedSlotBehaviour::Overwrite:
                    // Raised while the occupant is still in its slot, so listeners can find it
                    // there.
                    Changed(occupant.get(), InventoryEventType::Remove, -1);
                    result = addInstance->CreateTransferInstance();
                    Put(static_cast<size_t>(index), result);
                    break;
            }
        }
    } else if (index < size) {
        // A gap inside the range is filled in place. A transfer that yields nothing leaves it
        // empty and raises no add event.
        InvInstancePtr copy = addInstance->CreateTransferInstance();
        if (InvInstance::IsValid(copy)) {
            Put(static_cast<size_t>(index), copy);
            amount = copy->Count();
            result = copy;
        }
    } else {
        append = true;
    }

    if (append) {
        const int32_t current = static_cast<int32_t>(slots_.size());
        // CanAccept lets SwapItems and Overwrite through at the limit, but appending needs a slot
        // of its own.
        if (maxSlots_ > 0 && current >= maxSlots_) {
            return nullptr;
        }
        // Padding is done only where Clean keeps gaps. Index 5 with 2 slots adds three empties and
        // the item lands at 5; without reordering it lands at 2.
        const bool pad = index > 0 && CanReorder();
        // A padded slot past the limit would be cut off by Clean after the source gave it up.
        if (pad && maxSlots_ > 0 && index >= maxSlots_) {
            return Refuse(addInstance);
        }
        if (pad) {
            while (static_cast<int32_t>(slots_.size()) < index) {
                slots_.push_back(nullptr);
            }
        }
        result = addInstance->CreateTransferInstance();
        Adopt(result);
        slots_.push_back(result);
    }

    // The source may now hold an emptied instance. The add event waits until both collections are
    // cleaned, so listeners see the settled slots.
    if (origin != nullptr && origin != this) {
        origin->Clean();
    }
    Clean();
    if (result != nullptr) {
        Changed(result.get(), InventoryEventType::Add, amount);
    }
    return InvInstance::IsValid(result) ? result : nullptr;
}

// ---- Moving ----

void InvCollection::Transfer(int32_t invID, InvCollection* fromCollection) {
    // Goes over a copy of the slot list, since Add cleans the source and would shift the entries
    // being walked. The copy also keeps each instance alive. Each one moves by its current
    // transfer count, and what Add does not take stays in the source.
    if (fromCollection == nullptr || !fromCollection->Contains(invID)) {
        return;
    }
    const std::vector<InvInstancePtr> snapshot = fromCollection->slots_;
    for (const InvInstancePtr& instance : snapshot) {
        if (InvInstance::IsValid(instance) && instance->ItemID() == invID) {
            Add(instance);
        }
    }
    fromCollection->Clean();
}

void InvCollection::Transfer(int32_t invID, InvCollection* fromCollection, int32_t amount) {
    if (fromCollection == nullptr || !fromCollection->Contains(invID)) {
        return;
    }
    const std::vector<InvInstancePtr> snapshot = fromCollection->slots_;
    int32_t remaining = amount;
    for (const InvInstancePtr& instance : snapshot) {
        if (remaining <= 0) {
            break;
        }
        if (!InvInstance::IsValid(instance) || instance->ItemID() != invID) {
            continue;
        }
        // Asking for 5 from stacks of 3 and 4 moves 3, then 2. The count is charged before Add, so
        // what one stack cannot place is not taken from a later one instead.
        const int32_t take = std::min(remaining, instance->Count());
        instance->SetTransferCount(take);
        remaining -= take;
        Add(instance);
    }
    fromCollection->Clean();
}

void InvCollection::TransferAll(InvCollection* fromCollection) {
    if (fromCollection == nullptr) {
        return;
    }
    const std::vector<InvInstancePtr> snapshot = fromCollection->slots_;
    for (const InvInstancePtr& instance : snapshot) {
        if (InvInstance::IsValid(instance)) {
            Add(instance);
        }
    }
    fromCollection->Clean();
}

// ---- Removing ----

void InvCollection::Delete(const InvInstance* invInstance) {
    const int32_t index = IndexOf(invInstance);
    if (index < 0) {
        return;
    }
    slots_[index]->Clear();
    Clean();
}

void InvCollection::Delete(const InvInstance* invInstance, int32_t amount) {
    const int32_t index = IndexOf(invInstance);
    if (index < 0) {
        return;
    }
    slots_[index]->Clear(amount);
    Clean();
}

void InvCollection::Delete(int32_t itemID, int32_t amount) {
    // Takes from the lowest slots first: 5 out of stacks of 3 and 4 empties the first and leaves 2
    // in the second. If there are fewer than asked, all of them go. An unknown ID or an absent
    // manager changes nothing.
    InventoryManager* manager = KickStarter::inventoryManager();
    const InvItem* item = manager != nullptr ? manager->GetItem(itemID) : nullptr;
    if (item == nullptr) {
        return;
    }
    int32_t remaining = amount;
    for (const InvInstancePtr& slot : slots_) {
        if (!InvInstance::IsValid(slot) || slot->ItemID() != itemID) {
            continue;
        }
        // The amount is not looked at for an item that cannot stack: one slot is cleared.
        if (!item->canCarryMultiple) {
            slot->Clear();
            break;
        }
        const int32_t take = std::min(slot->Count(), remaining);
        slot->Clear(take);
        remaining -= take;
        if (remaining <= 0) {
            break;
        }
    }
    Clean();
}

void InvCollection::DeleteAllOfType(int32_t itemID) {
    InventoryManager* manager = KickStarter::inventoryManager();
    if (manager == nullptr || manager->GetItem(itemID) == nullptr) {
        return;
    }
    for (const InvInstancePtr& slot : slots_) {
        if (InvInstance::IsValid(slot) && slot->ItemID() == itemID) {
            slot->Clear();
        }
    }
    Clean();
}

// Only unlinks the instances and does not clear them, so one that is also held elsewhere keeps its
// content but belongs to no collection.
void InvCollection::DeleteAll() {
    for (const InvInstancePtr& slot : slots_) {
        Release(slot);
    }
    slots_.clear();
    Clean();
}

void InvCollection::DeleteAllInCategory(int32_t categoryID) {
    for (const InvInstancePtr& slot : slots_) {
        if (InvInstance::IsValid(slot) && slot->Item()->binID == categoryID) {
            slot->Clear();
        }
    }
    // Cleaning waits until the walk is over, as it moves and removes the very slots being walked.
    Clean();
}

void InvCollection::DeleteRecipeIngredients(const Recipe& recipe) {
    if (recipe.useSpecificSlots) {
        // Each ingredient leaves the slot that CanBeCrafted matched it in.
        for (const Ingredient& ingredient : recipe.ingredients) {
            // Slot numbers count from 1, so number 1 reads index 0. Clean waits for the last
            // ingredient, because closing a gap would move the slots of those still to come.
            InvInstancePtr slot = GetInstanceAtIndex(ingredient.CraftingIndex());
            if (slot != nullptr) {
                slot->Clear(std::min(ingredient.Amount(), slot->Count()));
            }
        }
    } else {
        for (const Ingredient& ingredient : recipe.ingredients) {
            Delete(ingredient.itemID, ingredient.Amount());
        }
    }
    Clean();
}

// ---- Queries ----

int32_t InvCollection::IndexOf(const InvInstance* instance) const {
    if (instance == nullptr) {
        return -1;
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].get() == instance) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

InvInstancePtr InvCollection::GetInstanceAtIndex(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(slots_.size()) ||
        !InvInstance::IsValid(slots_[index])) {
        return nullptr;
    }
    return slots_[index];
}

namespace {

// A stack of 5 counts as 5 when its contents are included, else as 1; an item that cannot stack
// counts as 1 whatever its count. The slot has to be valid.
int32_t SlotCount(const InvInstance& slot, bool includeMultipleInSameSlot) {
    return includeMultipleInSameSlot && slot.Item()->canCarryMultiple ? slot.Count() : 1;
}

}  // namespace

int32_t InvCollection::GetCount(int32_t invID, bool includeMultipleInSameSlot) const {
    int32_t total = 0;
    for (const InvInstancePtr& slot : slots_) {
        if (InvInstance::IsValid(slot) && slot->ItemID() == invID) {
            total += SlotCount(*slot, includeMultipleInSameSlot);
        }
    }
    return total;
}

int32_t InvCollection::GetCount(bool includeMultipleInSameSlot) const {
    int32_t total = 0;
    for (const InvInstancePtr& slot : slots_) {
        if (InvInstance::IsValid(slot)) {
            total += SlotCount(*slot, includeMultipleInSameSlot);
        }
    }
    return total;
}

int32_t InvCollection::GetCountInCategory(int32_t categoryID,
                                          bool includeMultipleInSameSlot) const {
    int32_t total = 0;
    for (const InvInstancePtr& slot : slots_) {
        if (InvInstance::IsValid(slot) && slot->Item()->binID == categoryID) {
            total += SlotCount(*slot, includeMultipleInSameSlot);
        }
    }
    return total;
}

// Relies on Adopt and Release: code that writes slots_ without them makes this answer wrong. An
// expired link, left when a collection is gone or replaced, matches none.
bool InvCollection::Contains(const InvInstance* instance) const {
    // An instance knows the one collection that holds it: no walk. (Owner comparison, so no
    // reference count is touched either.)
    return instance != nullptr && !instance->holder_.expired() &&
           !instance->holder_.owner_before(self_) && !self_.owner_before(instance->holder_);
}

bool InvCollection::Contains(int32_t invID) const {
    return GetFirstInstance(invID) != nullptr;
}

InvInstancePtr InvCollection::GetFirstInstance(int32_t invID) const {
    for (const InvInstancePtr& slot : slots_) {
        if (InvInstance::IsValid(slot) && slot->ItemID() == invID) {
            return slot;
        }
    }
    return nullptr;
}

InvInstancePtr InvCollection::GetFirstInstance(const std::string& invName) const {
    for (const InvInstancePtr& slot : slots_) {
        if (InvInstance::IsValid(slot) && slot->Item()->label == invName) {
            return slot;
        }
    }
    return nullptr;
}

std::vector<InvInstancePtr> InvCollection::GetAllInstances(int32_t invID) const {
    std::vector<InvInstancePtr> found;
    for (const InvInstancePtr& slot : slots_) {
        if (InvInstance::IsValid(slot) && slot->ItemID() == invID) {
            found.push_back(slot);
        }
    }
    return found;
}

std::vector<InvInstancePtr> InvCollection::GetAllInstances(const std::string& invName) const {
    std::vector<InvInstancePtr> found;
    for (const InvInstancePtr& slot : slots_) {
        if (InvInstance::IsValid(slot) && slot->Item()->label == invName) {
            found.push_back(slot);
        }
    }
    return found;
}

// Adds what GetProperty returns once per valid slot; the stack's count plays no part in this loop.
// An absent property or one of another type adds nothing, so a float property does not enter the
// integer total.
int32_t InvCollection::GetTotalIntProperty(int32_t propertyID) const {
    int32_t total = 0;
    for (const InvInstancePtr& slot : slots_) {
        if (!InvInstance::IsValid(slot)) {
            continue;
        }
        const InvVar* var = slot->GetProperty(propertyID);
        if (var != nullptr && var->type == VariableType::Integer) {
            total += var->val;
        }
    }
    return total;
}

float InvCollection::GetTotalFloatProperty(int32_t propertyID) const {
    float total = 0;
    for (const InvInstancePtr& slot : slots_) {
        if (!InvInstance::IsValid(slot)) {
            continue;
        }
        const InvVar* var = slot->GetProperty(propertyID);
        if (var != nullptr && var->type == VariableType::Float) {
            total += var->floatVal;
        }
    }
    return total;
}

std::vector<InvInstancePtr> InvCollection::GetInstancesInCategory(int32_t categoryID) const {
    std::vector<InvInstancePtr> found;
    for (const InvInstancePtr& slot : slots_) {
        if (InvInstance::IsValid(slot) && slot->Item()->binID == categoryID) {
            found.push_back(slot);
        }
    }
    return found;
}

// Gives one entry per valid slot, so an item split over two stacks appears twice.
std::vector<InvItem*> InvCollection::InvItems() const {
    std::vector<InvItem*> items;
    for (const InvInstancePtr& slot : slots_) {
        if (InvInstance::IsValid(slot)) {
            items.push_back(slot->Item());
        }
    }
    return items;
}

Container* InvCollection::GetSourceContainer() const {
    return container_.Get();
}

void InvCollection::SetSourceContainer(Container* container) {
    container_ = container;
}

Container* InvCollection::GetSourceContainer(const InvInstance* instance) {
    const InvCollection* source = instance != nullptr ? instance->GetSource() : nullptr;
    return source != nullptr ? source->GetSourceContainer() : nullptr;
}

// ---- Save text ----

std::string InvCollection::GetSaveData() const {
    std::string text;
    for (const InvInstancePtr& slot : slots_) {
        text += InvInstance::GetSaveData(slot.get());
    }
    // Each slot's text is taken to end in a separator, so the last one is cut off; otherwise
    // LoadData would see one more, empty entry.
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
}

namespace {

// One entry of a save text: "id:count:properties:disabled interactions:disabled combines".
struct SavedSlot {
    int32_t id = -1;
    int32_t count = 0;
    std::string fields[3];
};

// False for an entry to skip: its ID does not read.
bool ReadSavedSlot(std::string_view entry, SavedSlot& out) {
    using Engine::NumberText::TryParseInt32;
    // Walks the parts between colons: 7:3:a:b:c gives ID 7, count 3 and the texts a, b and c. A
    // shorter entry is fine: a lone 7 has count 0 and empty texts. Anything after a fifth colon is
    // ignored.
    out = SavedSlot();
    size_t field = 0;
    size_t start = 0;
    while (true) {
        const size_t colon = entry.find(':', start);
        const std::string_view text =
            entry.substr(start, colon == std::string_view::npos ? colon : colon - start);
        if (field == 0 && !TryParseInt32(text, out.id)) {
            return false;
        }
        // An unreadable count becomes 0 instead of failing the entry; a stacking item then fills
        // no slot.
        if (field == 1 && !TryParseInt32(text, out.count)) {
            out.count = 0;
        }
        if (field >= 2 && field <= 4) {
            out.fields[field - 2] = text;
        }
        if (colon == std::string_view::npos || field == 4) {
            return true;
        }
        start = colon + 1;
        ++field;
    }
}

}  // namespace

InvCollection InvCollection::LoadData(const std::string& text) {
    return LoadData(text, 0, std::nullopt);
}

InvCollection InvCollection::LoadData(const std::string& text, int32_t maxSlots,
                                      std::optional<std::vector<int32_t>> limitToCategoryIDs) {
    // The rules are set before an entry is read, since AppendStacks checks the category list. With
    // maxSlots 0 the limit from Fill still caps how many slots a long text can build.
    InvCollection collection;
    collection.maxSlots_ = maxSlots;
    collection.categories_ = std::move(limitToCategoryIDs);
    Fill fill;
    if (maxSlots > 0) {
        fill.slotLimit = std::min(fill.slotLimit, static_cast<size_t>(maxSlots));
    }
    const std::string_view all = text;
    size_t start = 0;
    while (!all.empty() && start <= all.size()) {
        // Without a further bar the entry runs to the end of the text, and start then passes the
        // end and stops the loop: 7:3|9:1 has 7 characters and start goes 0, 4, 8.
        const size_t bar = std::min(all.find('|', start), all.size());
        SavedSlot saved;
        // Empty slots (ID -1) are not restored; other negative IDs name nothing.
        if (ReadSavedSlot(all.substr(start, bar - start), saved) && saved.id >= 0) {
            collection.AppendStacks(
                std::make_shared<InvInstance>(saved.id, saved.count, saved.fields[0],
                                              saved.fields[1], saved.fields[2]),
                saved.count, fill);
        }
        start = bar + 1;
    }
    // Warnings wait until all entries are read, so each item ID gets one with its left-out counts
    // added up.
    collection.ReportLeftOut(fill);
    collection.Clean();
    return collection;
}

}  // namespace Vela
