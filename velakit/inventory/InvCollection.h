#pragma once
// An ordered list of item slots with optional slot and category limits: the player's items, the
// crafting area, a container. A slot may be empty (no instance or an invalid one).
//
// Adding never loses items: what the collection cannot take stays with its source, and what a
// fresh instance (one no collection holds) cannot place is refused with a warning.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "velakit/core/Subjects.h"
#include "velakit/inventory/InvInstance.h"

namespace Vela {

class Container;
struct Recipe;

enum class OccupiedSlotBehaviour : int32_t {
    ShiftItems = 0,
    SwapItems = 1,
    FailTransfer = 2,
    Overwrite = 3
};

class InvCollection {
public:
    InvCollection() = default;
    /// Its instances go with it and name it as their source from then on.
    InvCollection(InvCollection&& other) noexcept;
    InvCollection& operator=(InvCollection&& other) noexcept;
    /// An instance lies in one collection only.
    InvCollection(const InvCollection&) = delete;
    InvCollection& operator=(const InvCollection&) = delete;
    /// Inserts each instance at the end, then cleans.
    explicit InvCollection(const std::vector<InvInstancePtr>& instances);
    /// One instance per item of its `count`; counts above `maxCount` become full stacks first.
    static InvCollection FromItems(const std::vector<InvItem*>& items);
    /// A collection built from a save text or from authored counts never gets more slots than
    /// this (or its `maxSlots`); what does not fit is reported.
    static constexpr size_t kMaxBuiltSlots = 10000;

    // Adding. Each returns the instance that now holds the items here, or none.
    /// Stacks onto existing slots first.
    InvInstancePtr Add(InvInstancePtr addInstance);
    InvInstancePtr AddToEnd(InvInstancePtr addInstance);
    InvInstancePtr Insert(InvInstancePtr addInstance, int32_t index,
                          OccupiedSlotBehaviour behaviour);

    // Moving between collections.
    void Transfer(int32_t invID, InvCollection* fromCollection);
    void Transfer(int32_t invID, InvCollection* fromCollection, int32_t amount);
    void TransferAll(InvCollection* fromCollection);

    // Removing.
    void Delete(const InvInstance* invInstance);
    void Delete(const InvInstance* invInstance, int32_t amount);
    void Delete(int32_t itemID, int32_t amount);
    void DeleteAllOfType(int32_t itemID);
    void DeleteAll();
    void DeleteAllInCategory(int32_t categoryID);
    /// Takes each ingredient from the slot the recipe matched (or by item without slots).
    void DeleteRecipeIngredients(const Recipe& recipe);

    // Queries.
    int32_t IndexOf(const InvInstance* instance) const;
    /// None out of range or for an empty slot.
    InvInstancePtr GetInstanceAtIndex(int32_t index) const;
    int32_t GetCount(int32_t invID, bool includeMultipleInSameSlot = true) const;
    int32_t GetCount(bool includeMultipleInSameSlot = true) const;
    int32_t GetCountInCategory(int32_t categoryID, bool includeMultipleInSameSlot = true) const;
    bool Contains(const InvInstance* instance) const;
    bool Contains(int32_t invID) const;
    InvInstancePtr GetFirstInstance(int32_t invID) const;
    InvInstancePtr GetFirstInstance(const std::string& invName) const;
    std::vector<InvInstancePtr> GetAllInstances(int32_t invID) const;
    std::vector<InvInstancePtr> GetAllInstances(const std::string& invName) const;
    int32_t GetTotalIntProperty(int32_t propertyID) const;
    float GetTotalFloatProperty(int32_t propertyID) const;
    std::vector<InvInstancePtr> GetInstancesInCategory(int32_t categoryID) const;
    bool IsPlayerInventory() const;
    /// The container that holds this collection, or none.
    Container* GetSourceContainer() const;
    void SetSourceContainer(Container* container);
    const std::vector<InvInstancePtr>& InvInstances() const { return slots_; }
    std::vector<InvItem*> InvItems() const;
    int32_t MaxSlots() const { return maxSlots_; }
    void SetMaxSlots(int32_t value) { maxSlots_ = value; }
    /// None for no limit.
    const std::optional<std::vector<int32_t>>& LimitToCategoryIDs() const { return categories_; }
    void SetLimitToCategoryIDs(std::optional<std::vector<int32_t>> ids) {
        categories_ = std::move(ids);
    }

    // Rules.
    bool CanAccept(const InvInstancePtr& instance, int32_t slot,
                   OccupiedSlotBehaviour behaviour) const;
    bool ItemBlockedByCategory(const InvItem* item) const;
    bool CanReorder() const;
    /// Whether `Add` would place at least part of the instance.
    bool CanAdd(const InvInstancePtr& instance) const {
        return CanAccept(instance, -1, OccupiedSlotBehaviour::ShiftItems) ||
               HasStackRoomFor(instance);
    }
    void Clean();

    static Container* GetSourceContainer(const InvInstance* instance);
    /// Reads a save text; the result has no limits (but `kMaxBuiltSlots`).
    static InvCollection LoadData(const std::string& text);
    /// Reads a save text into a collection with these limits, so that it holds no more slots
    /// than `maxSlots` and no stack above its item's `maxCount`. What does not fit is reported.
    /// Linear in the text, whatever counts it holds.
    static InvCollection LoadData(const std::string& text, int32_t maxSlots,
                                  std::optional<std::vector<int32_t>> limitToCategoryIDs);
    std::string GetSaveData() const;

private:
    /// Makes `instance` name this collection as its source, or stop naming it.
    void Adopt(const InvInstancePtr& instance);
    void Release(const InvInstancePtr& instance);
    /// Puts `instance` in slot `index` (inside the list), releasing what was there.
    void Put(size_t index, InvInstancePtr instance);
    InvInstancePtr Refuse(const InvInstancePtr& addInstance) const;
    bool HasStackRoomFor(const InvInstancePtr& instance) const;
    void ReportUnplaced(const InvInstancePtr& leftover) const;
    void Changed(InvInstance* instance, InventoryEventType type, int32_t amount);

    /// The state of a build from saved or authored counts.
    struct Fill;
    /// Appends `count` of `first`'s item at the end of a collection being built, as full
    /// stacks and then the rest, while the build has slots left; `first` (a fresh instance with
    /// the first stack's count) becomes the first stack. Keeps a tally of what does not fit.
    void AppendStacks(InvInstancePtr first, int64_t count, Fill& fill);
    void ReportLeftOut(const Fill& fill) const;

    int32_t maxSlots_ = 0;
    std::vector<InvInstancePtr> slots_;
    std::optional<std::vector<int32_t>> categories_;
    Engine::Ref<Container> container_;
    /// What the held instances know this collection by: it follows a move and expires with
    /// the collection, so an instance never names a collection that is gone.
    std::shared_ptr<InvCollection*> self_ = std::make_shared<InvCollection*>(this);
};

}  // namespace Vela
