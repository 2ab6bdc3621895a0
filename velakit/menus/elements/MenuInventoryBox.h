#pragma once
// A menu element that shows inventory items (or documents, or objectives) in slots: the
// player's items, a container's, the held item. Taps on its slots select, use, combine, take
// and put items through `HandleDefaultClick` and `ClickContainer`, which the runtime
// inventory's box-click handling calls.
//
// The box shows `maxSlots` entries at a time from `offset`; its list is padded with empty
// entries to whole pages so that paging always moves by a page.

#include <cstdint>
#include <string>
#include <vector>

#include "velakit/inventory/InvInstance.h"
#include "velakit/menus/MenuElement.h"
#include "velakit/menus/elements/ElementEnums.h"
#include "velakit/menus/elements/UISlot.h"

namespace Vela {

class ActionListAsset;
class Container;
class InvCollection;

class MenuInventoryBox : public MenuElement {
public:
    std::vector<UISlot> uiSlots;
    UIPointerState uiPointerState = UIPointerState::PointerClick;
    Vela_InventoryBoxType inventoryBoxType = Vela_InventoryBoxType::Default;
    Engine::Ref<ActionListAsset> actionListOnClick;
    int32_t maxSlots = 10;
    bool limitToCategory = false;
    std::vector<int32_t> categoryIDs;
    bool preventInteractions = false;
    bool preventSelection = false;
    bool limitMaxScroll = false;
    bool updateHotspotLabelWhenHover = false;
    ContainerSelectMode containerSelectMode = ContainerSelectMode::MoveToInventory;
    ConversationDisplayType displayType = ConversationDisplayType::TextOnly;
    UIHideStyle uiHideStyle = UIHideStyle::DisableObject;
    LinkUIGraphic linkUIGraphic = LinkUIGraphic::ImageComponent;
    InventoryItemCountDisplay inventoryItemCountDisplay = InventoryItemCountDisplay::OnlyIfMultiple;
    /// The container a `Container` box shows instead of the open one.
    Engine::Ref<Container> overrideContainer;
    /// The entries shown, rebuilt by `GetItemList`; an empty entry is "no item".
    std::vector<InvInstancePtr> invInstances;

    /// Rebuilds `invInstances` for the box's type; `doLimit` applies the category filter.
    const std::vector<InvInstancePtr>& GetItemList(bool doLimit = true);
    /// The entry shown in `slot`, or none (past the list, or an empty entry).
    InvInstancePtr GetInstance(int32_t slot) const;
    InvItem* GetItem(int32_t slot) const;
    /// The count a slot shows beside its item (0: none), by `inventoryItemCountDisplay`.
    int32_t GetCount(int32_t slot) const;
    /// The slot showing that instance (or the first of that item), or -1.
    int32_t GetItemSlot(const InvInstance* instance) const;
    int32_t GetItemSlot(int32_t itemID) const;
    void ResetOffset() { offset = 0; }
    /// The container a `Container` box works on: the override, else the open one; or none.
    Container* BoxContainer() const;

    /// A tap on a slot of a player-inventory (or last-selected) box. True when it did something.
    bool HandleDefaultClick(MouseState mouseState, int32_t slot);
    /// A tap on a slot of a container box. True when it did something.
    bool ClickContainer(MouseState mouseState, int32_t slot);

    // MenuElement
    void VisitFields(Engine::FieldVisitor& visitor) override;
    bool ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) override;
    void LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) override;
    void PreDisplay(int32_t slot, int32_t languageNumber, bool isActive) override;
    std::string GetLabel(int32_t slot, int32_t languageNumber) const override;
    /// The hovered item's name, for boxes that show it in the hotspot label.
    std::string GetHotspotLabelOverride(int32_t slot, int32_t languageNumber) override;
    Engine::RectTransform* GetRectTransform(int32_t slot) const override;
    void HideAllUiSlots() override;
    int32_t MaxSlotsForOffset() const override;
    void Shift(Vela_ShiftInventory shiftType, int32_t amount) override;
    bool CanBeShifted(Vela_ShiftInventory shiftType) const override;
    void RecalculateSize(MenuSource source) override;
    ~MenuInventoryBox() override;

private:
    /// With inventory drag-and-drop, a press on a slot picks its item up, so the finger can drag
    /// it out of the box; the tap that ends the press leaves it held.
    void OnSlotPressed(int32_t slot);
    void DisconnectPresses();
    bool LimitsToCategories() const;
    /// The player's collection index for entry `i` of a category-limited list.
    int32_t CollectionIndex(int32_t i) const;
    void ShowSlots(int32_t languageNumber);
    void Refresh();
    bool MoveToInventory(const InvInstancePtr& clicked);

    struct Press {
        Engine::Ref<Engine::Button> button;
        int32_t token = 0;
    };
    std::vector<Press> presses_;
    /// The item the last press picked up, until the click that ends that press.
    InvInstancePtr pickedUp_;
};

}  // namespace Vela
