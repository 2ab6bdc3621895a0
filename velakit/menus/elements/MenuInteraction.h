#pragma once
// The icons of an interaction menu: one slot per use interaction that the hotspot or item the
// menu serves has on now, in the order they are authored, showing the cursor icon's label. A tap
// runs that interaction (a hotspot's closes the interaction menus as it starts; an item's closes
// them here). With `fixedIcon` the element stands for the one icon `iconID` and shows a slot only
// while the target offers it.

#include <cstdint>
#include <string>
#include <vector>

#include "velakit/menus/MenuElement.h"
#include "velakit/menus/elements/UISlot.h"

namespace Vela {

class MenuInteraction : public MenuElement {
public:
    MenuInteraction();

    std::vector<UISlot> uiSlots;
    UIPointerState uiPointerState = UIPointerState::PointerClick;
    bool fixedIcon = false;
    int32_t iconID = -1;
    UIHideStyle uiHideStyle = UIHideStyle::DisableObject;
    LinkUIGraphic linkUIGraphic = LinkUIGraphic::ImageComponent;

    /// The cursor icon IDs the slots stand for, as last gathered from the menu's target.
    const std::vector<int32_t>& IconIDs() const { return icons_; }

    // MenuElement
    void VisitFields(Engine::FieldVisitor& visitor) override;
    bool ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) override;
    void LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) override;
    void OnMenuTurnOn(Menu& menu) override;
    void PreDisplay(int32_t slot, int32_t languageNumber, bool isActive) override;
    std::string GetLabel(int32_t slot, int32_t languageNumber) const override;
    Engine::RectTransform* GetRectTransform(int32_t slot) const override;
    void HideAllUiSlots() override;
    void RecalculateSize(MenuSource source) override;

private:
    void Refresh();
    void ShowSlots(int32_t languageNumber);

    std::vector<int32_t> icons_;
};

}  // namespace Vela
