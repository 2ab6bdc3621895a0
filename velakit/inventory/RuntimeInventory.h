#pragma once
// The player's inventory at run time (persistent engine object): the player's and the crafting
// collections, the held (selected) item, the hover and highlight items, start items, recipes.
//
// Adding through `Add` stacks onto existing stacks first (unless adding to the front), the same
// rule the "Add or remove" action uses.

#include <cstdint>
#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "velakit/core/Event.h"
#include "velakit/core/Subjects.h"
#include "velakit/input/InputEnums.h"
#include "velakit/inventory/InvCollection.h"

namespace Vela {

class Container;
class Menu;
class MenuInventoryBox;
struct MainData;
struct Recipe;

enum class HighlightState : int32_t { None = 0, Normal = 1, Flash = 2, Pulse = 3, On = 4 };

class RuntimeInventory : public Engine::Component {
public:
    /// Start-up of the persistent engine object: start items, empty crafting area.
    void OnInitPersistentEngine();

    // Selection.
    void SelectItem(const InvInstancePtr& instance, SelectItemMode mode = SelectItemMode::Use);
    void SelectItemByID(int32_t id, SelectItemMode mode = SelectItemMode::Use,
                        bool ignoreInventory = false);
    void ReselectLastItem();
    /// Deselects the selected item.
    void SetNull();
    /// Whether an item is selected.
    bool IsItemSelected() const { return InvInstance::IsValid(selectedInstance_); }
    const InvInstancePtr& SelectedInstance() const { return selectedInstance_; }
    InvItem* SelectedItem() const;
    const InvInstancePtr& LastSelectedInstance() const { return lastSelectedInstance_; }
    const InvInstancePtr& HoverInstance() const { return hoverInstance_; }
    const InvInstancePtr& HighlightInstance() const { return highlightInstance_; }
    bool ShowHoverLabel() const { return showHoverLabel_; }
    HighlightState GetHighlightState() const { return highlightState_; }
    float Pulse() const { return pulse_; }
    int32_t PulseDirection() const { return pulseDirection_; }

    // Changing the player's items.
    /// playerID -1 (or the active player's) adds to the player's collection.
    InvInstancePtr Add(int32_t itemID, int32_t amount = 1, bool selectAfter = false,
                       int32_t playerID = -1, bool addToFront = false);
    InvInstancePtr Add(const InvInstancePtr& newInstance, bool selectAfter = false,
                       int32_t playerID = -1, bool addToFront = false);
    void AddToOtherPlayer(const InvInstancePtr& instance, int32_t playerID, bool addToFront);
    void Remove(int32_t id);
    void Remove(const InvInstance* instance);
    void Remove(int32_t id, int32_t amount);
    void Remove(const std::string& name, int32_t amount);
    void RemoveAll();
    void RemoveFromOtherPlayer(int32_t itemID, int32_t playerID);
    void RemoveFromOtherPlayer(int32_t itemID, int32_t amount, int32_t playerID);
    void Replace(int32_t addID, int32_t removeID, int32_t addAmount = 1);
    void AssignPlayerInventory(InvCollection collection);
    /// Another player's stored collection (made empty on first use).
    InvCollection& OtherPlayerCollection(int32_t playerID);

    // Queries.
    int32_t GetCount(int32_t invID) const { return playerInvCollection_.GetCount(invID, true); }
    int32_t GetCount(int32_t invID, int32_t playerID);
    int32_t GetNumberOfItemsCarried(bool includeMultipleInSameSlot = true) const {
        return playerInvCollection_.GetCount(includeMultipleInSameSlot);
    }
    int32_t GetNumberOfItemsCarriedInCategory(int32_t categoryID,
                                              bool includeMultipleInSameSlot = true) const {
        return playerInvCollection_.GetCountInCategory(categoryID, includeMultipleInSameSlot);
    }
    InvInstancePtr GetInstance(int32_t id) const {
        return playerInvCollection_.GetFirstInstance(id);
    }
    InvInstancePtr GetInstance(const std::string& name) const {
        return playerInvCollection_.GetFirstInstance(name);
    }
    bool IsCarryingItem(int32_t itemID) const { return playerInvCollection_.Contains(itemID); }
    bool IsCarryingItem(const InvInstance* instance) const;
    InvCollection& PlayerInvCollection() { return playerInvCollection_; }
    const InvCollection& PlayerInvCollection() const { return playerInvCollection_; }
    InvCollection& CraftingInvCollection() { return craftingInvCollection_; }
    const InvCollection& CraftingInvCollection() const { return craftingInvCollection_; }

    // Menus.
    /// The item last clicked in a menu (settable), or none.
    InvInstancePtr lastClickedInstance;
    /// A tap on an inventory box's slot, by the box's type: the box's own default or container
    /// handling (then the menu is recalculated), or the hotspot-based routing. True when handled.
    bool ProcessInventoryBoxClick(Menu* menu, MenuInventoryBox* inventoryBox, int32_t slot,
                                  MouseState mouseState);
    void ShowInteractions(const InvInstancePtr& instance);
    void SetHoverItem(const InvInstancePtr& instance, bool showLabel = true);
    /// The item under the pointer in an inventory box: its name shows in the hotspot label as
    /// the box asks (an icons-only container box never while an item is held).
    void SetHoverItem(const InvInstancePtr& instance, const MenuInventoryBox& inventoryBox);
    void ClearHoverItem() { hoverInstance_.reset(); }
    void HighlightItem(int32_t id, HighlightType type);
    void HighlightItem(const InvInstancePtr& instance, HighlightType type);
    void HighlightItemOnInstant(int32_t id);
    void HighlightItemOffInstant();
    /// The held stack's transfer count as text when 2 or more.
    virtual std::string GetInventoryCountText() const;
    /// Drawing pass: the selected item's count beside a hardware cursor.
    virtual void DrawSelectedInventoryCount() {}
    /// Games override this to keep items in a container.
    virtual bool CanTransferContainerItemsToInventory(Container* container,
                                                      const InvInstance* instance) {
        (void)container;
        (void)instance;
        return true;
    }

    // Crafting.
    /// The first recipe the crafting collection can make, or none.
    Recipe* CalculateRecipe();
    /// Makes the recipe's item; refused (nothing removed) when the player cannot take it.
    InvInstancePtr PerformCrafting(const Recipe& recipe, bool selectAfter);
    /// Moves the items laid out for crafting back to the player.
    void RemoveRecipes();

    // Saving.
    int32_t SavedSelectedID() const;
    bool SavedIsGiving() const;
    void LoadMainData(int32_t selectedInventoryID, bool isGivingItem);
    /// Writes the selected item's ID (-1 for none) and whether it is being given.
    MainData SaveMainData(MainData data) const;
    /// Selects the saved item (or nothing), then moves crafting items back.
    void LoadMainData(const MainData& data);

    /// Points the event hub's inventory queries at the inventory types.
    static void AssignEventQueries();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInitialiseScene();
    bool ClickHotspotBasedBox(Menu* menu, MenuInventoryBox& inventoryBox, int32_t slot);

    InvCollection playerInvCollection_;
    InvCollection craftingInvCollection_;
    std::map<int32_t, InvCollection> otherPlayers_;
    InvInstancePtr selectedInstance_;
    InvInstancePtr lastSelectedInstance_;
    InvInstancePtr hoverInstance_;
    InvInstancePtr highlightInstance_;
    bool showHoverLabel_ = true;
    HighlightState highlightState_ = HighlightState::None;
    float pulse_ = 0;
    int32_t pulseDirection_ = 0;
    EventSubscription initialiseScene_;
};

}  // namespace Vela
