#pragma once
// An item that exists somewhere at run time: a definition, a count, its own property values and
// its own record of which interactions are off. Collections hold instances by shared pointer;
// a transfer copy shares its source's property list and disabled sets.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "velakit/inventory/InvInteraction.h"
#include "velakit/inventory/InvItem.h"
#include "velakit/inventory/InvVar.h"

namespace Vela {

class Container;
class InvCollection;
struct ContainerItem;

enum class SelectItemMode : int32_t { Use = 0, Give = 1 };

class InvInstance {
public:
    InvInstance();
    InvInstance(int32_t itemID, int32_t count);
    InvInstance(const std::string& itemName, int32_t count);
    InvInstance(InvItem* invItem, int32_t count);
    /// The loading form: then applies the three saved texts.
    InvInstance(int32_t itemID, int32_t count, const std::string& propertyData,
                const std::string& disabledInteractionData, const std::string& disabledCombineData);
    /// Shares the source's properties and disabled sets.
    InvInstance(const InvInstance& source);
    InvInstance& operator=(const InvInstance&) = delete;

    static bool IsValid(const InvInstance* instance);
    static bool IsValid(const std::shared_ptr<InvInstance>& instance) {
        return IsValid(instance.get());
    }

    int32_t Count() const { return count_; }
    /// Clamped to 0 … `maxCount` for stackable items, else to 0 or more.
    void SetCount(int32_t value);
    /// How many the next transfer moves; the whole count when unset.
    int32_t TransferCount() const { return transferCount_ > 0 ? transferCount_ : count_; }
    void SetTransferCount(int32_t value);
    /// Room left in this stack.
    int32_t Capacity() const;
    InvItem* Item() const { return invItem_; }
    int32_t ItemID() const { return itemID_; }
    int32_t LastInteractionIndex() const { return lastInteractionIndex_; }
    void SetLastInteractionIndex(int32_t value) { lastInteractionIndex_ = value; }
    Vela::SelectItemMode SelectItemMode() const { return selectItemMode_; }
    void SetSelectItemMode(Vela::SelectItemMode mode) { selectItemMode_ = mode; }
    Vela::ItemStackingMode ItemStackingMode() const;
    const std::vector<InvInteraction>& Interactions() const { return enabledInteractions_; }
    const std::vector<InvCombineInteraction>& CombineInteractions() const {
        return enabledCombineInteractions_;
    }
    std::vector<InvVar>& InvVars() { return *invVars_; }

    /// Splits off the part about to move and raises the Remove event for it.
    std::shared_ptr<InvInstance> CreateTransferInstance();
    /// Removes the whole instance from its collection's count.
    void Clear();
    void Clear(int32_t amount);
    /// The collection that holds this instance (any collection, the hub's or not), or none.
    InvCollection* GetSource() const;
    Container* GetSourceContainer() const;
    bool IsPartialTransform() const { return TransferCount() != count_; }
    bool CanStack() const;
    int32_t GetInventoryDisplayCount() const;
    InvVar* GetProperty(int32_t propertyID);
    InvVar* GetProperty(const std::string& propertyName);

    void SetInteractionState(int32_t id, bool state);
    void SetCombineInteractionState(int32_t id, bool state);

    // Save texts.
    static std::string GetSaveData(const InvInstance* instance);
    std::string GetPropertySaveData() const;
    std::string GetDisabledInteractionData() const;
    std::string GetDisabledCombineData() const;
    void LoadPropertyData(const std::string& text);
    /// The saved set replaces the one the item starts with; an empty text keeps that one.
    void LoadDisabledInteractionData(const std::string& text);
    void LoadDisabledCombineData(const std::string& text);

    // Behaviours of the runtime inventory.
    void Select(Vela::SelectItemMode mode = Vela::SelectItemMode::Use);
    void Deselect();
    /// Takes one more of a Stack-mode selection.
    void AddStack();
    void RemoveStack();
    /// The single-interaction use.
    void Use(bool selectIfUnhandled = true);
    /// The use through the interaction of a cursor icon.
    void UseWithIcon(int32_t iconID);
    void Examine();
    /// Uses this (held) instance on `other`.
    void Combine(const std::shared_ptr<InvInstance>& other, bool allowSelfCombining = false);

private:
    friend class InvCollection;

    void MakeFrom(InvItem* item, int32_t count);
    /// Another stack of the same item and values, with its own properties and disabled sets.
    std::shared_ptr<InvInstance> SeparateCopy(int32_t count) const;
    void RebuildEnabled();

    int32_t itemID_ = -1;
    int32_t count_ = 0;
    int32_t transferCount_ = 0;
    InvItem* invItem_ = nullptr;
    std::shared_ptr<std::vector<InvVar>> invVars_;
    int32_t lastInteractionIndex_ = 0;
    Vela::SelectItemMode selectItemMode_ = Vela::SelectItemMode::Use;
    std::shared_ptr<std::set<int32_t>> disabledInteractionIDs_;
    std::shared_ptr<std::set<int32_t>> disabledCombineIDs_;
    std::vector<InvInteraction> enabledInteractions_;
    std::vector<InvCombineInteraction> enabledCombineInteractions_;
    /// Set by the collection whose slots hold this instance; expires with that collection.
    std::weak_ptr<InvCollection*> holder_;
};

using InvInstancePtr = std::shared_ptr<InvInstance>;

}  // namespace Vela
