#pragma once
// A menu element that does one thing when tapped: turn its menu off, crossfade to another menu,
// page an inventory box or a journal, run an action list, hand the click to the game's script,
// or simulate an input.
//
// A paging button with `onlyShowWhenEffective` is shown only while its target can page that
// way. That is its own state, kept apart from `isVisible`: the visibility that menus save stays
// what scripts and actions set, so a button hidden at the end of a list comes back when the list
// grows, after a load as before it.

#include <cstdint>
#include <string>

#include "velakit/input/InputEnums.h"
#include "velakit/menus/MenuElement.h"
#include "velakit/menus/elements/ElementEnums.h"

namespace Engine {
class Button;
class UiText;
}  // namespace Engine

namespace Vela {

class ActionListAsset;

enum class Vela_ButtonClickType : int32_t {
    TurnOffMenu = 0,
    Crossfade = 1,
    OffsetElementSlot = 2,
    RunActionList = 3,
    CustomScript = 4,
    OffsetJournal = 5,
    SimulateInput = 6,
};

class MenuButton : public MenuElement {
public:
    UIPointerState uiPointerState = UIPointerState::PointerClick;
    std::string label;
    std::string hotspotLabel;
    int32_t hotspotLabelID = -1;
    Vela_ButtonClickType buttonClickType = Vela_ButtonClickType::TurnOffMenu;
    Engine::Ref<ActionListAsset> actionList;
    int32_t parameterID = -1;
    int32_t parameterValue = 0;
    bool doFade = false;
    std::string switchMenuTitle;
    /// The element a paging button pages (an inventory box, a saves list, a journal).
    std::string inventoryBoxTitle;
    Vela_ShiftInventory shiftInventory = Vela_ShiftInventory::ShiftPrevious;
    int32_t shiftAmount = 1;
    bool onlyShowWhenEffective = false;
    bool loopJournal = false;
    std::string inputAxis;
    SimulateInputType simulateInput = SimulateInputType::Button;
    float simulateValue = 1.0f;
    std::string clickTexture;
    bool allowContinuousClick = false;
    UISelectableHideStyle uiSelectableHideStyle = UISelectableHideStyle::DisableObject;

    /// Whether the button's paging would do something now (always true for other buttons).
    bool IsEffective() const { return shiftButtonIsEffective_; }
    /// Shown: visible and, for a paging button that asks for it, effective.
    bool IsShown() const { return IsVisible() && shiftButtonIsEffective_; }

    // MenuElement
    void VisitFields(Engine::FieldVisitor& visitor) override;
    void Initialise(Menu& menu) override;
    void LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) override;
    bool ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) override;
    void ProcessContinuousClick(Menu& menu, MouseState mouseState) override;
    void PreDisplay(int32_t slot, int32_t languageNumber, bool isActive) override;
    std::string GetLabel(int32_t slot, int32_t languageNumber) const override;
    std::string GetHotspotLabelOverride(int32_t slot, int32_t languageNumber) override;
    Engine::RectTransform* GetRectTransform(int32_t slot) const override;
    bool SlotIsInteractive(int32_t slot) const override;
    void SetUiInteractableState(bool state) override;

private:
    bool IsPagingButton() const;
    MenuElement* Target(Menu& menu);
    void ShowUiControl(bool shown);

    Engine::Ref<Engine::Button> uiButton_;
    Engine::Ref<Engine::UiText> uiText_;
    Engine::Ref<MenuElement> elementToShift_;
    bool shiftButtonIsEffective_ = true;
    float clickAlpha_ = 0.0f;
};

}  // namespace Vela
