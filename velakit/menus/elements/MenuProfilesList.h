#pragma once
// The save profiles of the options, one per slot: a tap makes that profile the active one (or,
// without `autoHandle`, runs `actionListOnClick` with the tapped profile's index). The list
// scrolls like the saves list; with `fixedOption` it shows the one profile of ID `optionToShow`.
// Indexes count the existing profiles in ID order, without the active one unless `showActive`.

#include <cstdint>
#include <string>
#include <vector>

#include "velakit/menus/MenuElement.h"
#include "velakit/menus/elements/UISlot.h"

namespace Vela {

class ActionListAsset;

class MenuProfilesList : public MenuElement {
public:
    MenuProfilesList();

    std::vector<UISlot> uiSlots;
    UIPointerState uiPointerState = UIPointerState::PointerClick;
    int32_t maxSlots = 5;
    bool showActive = true;
    bool fixedOption = false;
    /// With fixedOption: the profile ID shown.
    int32_t optionToShow = 0;
    bool autoHandle = true;
    Engine::Ref<ActionListAsset> actionListOnClick;
    /// The integer parameter of `actionListOnClick` that gets the profile index (-1: none).
    int32_t parameterID = -1;
    UIHideStyle uiHideStyle = UIHideStyle::DisableObject;
    LinkUIGraphic linkUIGraphic = LinkUIGraphic::ImageComponent;

    /// How many profiles the list has to show (not only those in slots).
    int32_t ProfileCount() const;

    // MenuElement
    void VisitFields(Engine::FieldVisitor& visitor) override;
    bool ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) override;
    void LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) override;
    void OnMenuTurnOn(Menu& menu) override;
    void PreDisplay(int32_t slot, int32_t languageNumber, bool isActive) override;
    std::string GetLabel(int32_t slot, int32_t languageNumber) const override;
    Engine::RectTransform* GetRectTransform(int32_t slot) const override;
    void HideAllUiSlots() override;
    int32_t MaxSlotsForOffset() const override { return ProfileCount(); }
    void Shift(Vela_ShiftInventory shiftType, int32_t amount) override;
    bool CanBeShifted(Vela_ShiftInventory shiftType) const override;
    void RecalculateSize(MenuSource source) override;

private:
    void Refresh();
    void ShowSlots();
};

}  // namespace Vela
