/*
 * Carries out the single effect of a tapped menu button and keeps its linked UI control in step
 * with the element's state. Linking finds the control and its text and connects the click; after
 * that each display pass decides whether paging is still possible, shows or hides the control and
 * rewrites the text. A completed tap runs the effect chosen by the click type and then falls
 * through to the base class. The paging result is shared state: the display pass writes it, while
 * the shown and interactive tests only read it, so they reflect the latest pass.
 */
#include "velakit/menus/elements/MenuButton.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/menus/elements/MenuJournal.h"

namespace Vela {

// The base fields go first. The control references, the resolved paging target, the paging result
// and the click fade are not visited; they are run-time state.
void MenuButton::VisitFields(Engine::FieldVisitor& v) {
    MenuElement::VisitFields(v);
    v.Field("uiPointerState", uiPointerState);
    v.Field("label", label);
    v.Field("hotspotLabel", hotspotLabel);
    v.Field("hotspotLabelID", hotspotLabelID);
    v.Field("buttonClickType", buttonClickType);
    v.Field("actionList", actionList);
    v.Field("parameterID", parameterID);
    v.Field("parameterValue", parameterValue);
    v.Field("doFade", doFade);
    v.Field("switchMenuTitle", switchMenuTitle);
    v.Field("inventoryBoxTitle", inventoryBoxTitle);
    v.Field("shiftInventory", shiftInventory);
    v.Field("shiftAmount", shiftAmount);
    v.Field("onlyShowWhenEffective", onlyShowWhenEffective);
    v.Field("loopJournal", loopJournal);
    v.Field("inputAxis", inputAxis);
    v.Field("simulateInput", simulateInput);
    v.Field("simulateValue", simulateValue);
    v.Field("clickTexture", clickTexture);
    v.Field("allowContinuousClick", allowContinuousClick);
    v.Field("uiSelectableHideStyle", uiSelectableHideStyle);
}

// A looping journal is left out, so `onlyShowWhenEffective` never hides its button.
bool MenuButton::IsPagingButton() const {
    return buttonClickType == Vela_ButtonClickType::OffsetElementSlot ||
           (buttonClickType == Vela_ButtonClickType::OffsetJournal && !loopJournal);
}

void MenuButton::Initialise(Menu& menu) {
    MenuElement::Initialise(menu);
    elementToShift_ = nullptr;
    if (buttonClickType == Vela_ButtonClickType::OffsetElementSlot ||
        buttonClickType == Vela_ButtonClickType::OffsetJournal) {
        elementToShift_ = menu.GetElementWithName(inventoryBoxTitle);
    }
    // Counts as effective until the first PreDisplay works out the real answer.
    shiftButtonIsEffective_ = true;
}

// Repeats the lookup by title while the reference is empty, so a target that Initialise could not
// find is still picked up later. Once one is held, a changed `inventoryBoxTitle` has no effect
// until Initialise clears the reference.
MenuElement* MenuButton::Target(Menu& menu) {
    if (!elementToShift_) {
        elementToShift_ = menu.GetElementWithName(inventoryBoxTitle);
    }
    return elementToShift_.Get();
}

void MenuButton::LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) {
    MenuElement::LinkUi(menu, canvas, addEventListeners);
    uiButton_ = FindUiControl<Engine::Button>(canvas, linkedUiID);
    Engine::Button* button = uiButton_.Get();
    uiText_ =
        button != nullptr ? button->Owner().GetComponentInChildren<Engine::UiText>(true) : nullptr;
    // Without listeners the control is still found, shown and given its text; only its click stays
    // unconnected. The slot is 0 because a button has just one.
    if (button != nullptr && addEventListeners) {
        ConnectUiClick(*button, menu, uiPointerState, 0);
    }
}

std::string MenuButton::GetLabel(int32_t /*slot*/, int32_t languageNumber) const {
    return AdvGame::ConvertTokens(label, languageNumber);
}

// A linked control that is not interactable gives an empty label. With no linked control the label
// is always returned.
std::string MenuButton::GetHotspotLabelOverride(int32_t /*slot*/, int32_t languageNumber) {
    if (const Engine::Button* button = uiButton_.Get();
        button != nullptr && !button->IsInteractable()) {
        return {};
    }
    return AdvGame::ConvertTokens(hotspotLabel, languageNumber);
}

Engine::RectTransform* MenuButton::GetRectTransform(int32_t /*slot*/) const {
    const Engine::Button* button = uiButton_.Get();
    return button != nullptr ? button->Owner().GetComponent<Engine::RectTransform>() : nullptr;
}

bool MenuButton::SlotIsInteractive(int32_t /*slot*/) const {
    return isClickable && shiftButtonIsEffective_;
}

void MenuButton::SetUiInteractableState(bool state) {
    if (Engine::Button* button = uiButton_.Get()) {
        button->interactable = state;
    }
}

void MenuButton::ShowUiControl(bool shown) {
    Engine::Button* button = uiButton_.Get();
    if (button == nullptr) {
        return;
    }
    // One style leaves the object active and only greys the control out; otherwise the whole
    // object is switched, and only when its active state differs.
    if (uiSelectableHideStyle == UISelectableHideStyle::DisableInteractability) {
        button->interactable = shown;
    } else if (button->Owner().ActiveSelf() != shown) {
        button->Owner().SetActive(shown);
    }
}

// Effectiveness must be settled before ShowUiControl, because IsShown reads it; the other way
// round the control would lag one pass behind. A missing parent menu or target counts as not
// effective.
void MenuButton::PreDisplay(int32_t /*slot*/, int32_t languageNumber, bool /*isActive*/) {
    if (onlyShowWhenEffective && IsPagingButton()) {
        Menu* menu = ParentMenu();
        MenuElement* target = menu != nullptr ? Target(*menu) : nullptr;
        shiftButtonIsEffective_ = target != nullptr && target->CanBeShifted(shiftInventory);
    } else {
        shiftButtonIsEffective_ = true;
    }
    ShowUiControl(IsShown());
    if (Engine::UiText* text = uiText_.Get()) {
        text->text = GetLabel(0, languageNumber);
    }
    // A tap sets this to 1, and each call takes off 0.1: 1, 0.9, 0.8 and so on, reaching zero
    // after about ten calls. The clamp stops rounding from taking it below zero.
    if (clickAlpha_ > 0.0f) {
        clickAlpha_ = std::max(0.0f, clickAlpha_ - 0.1f);
    }
}

// Anything but a single click on a clickable menu returns false before any effect or base
// handling.
bool MenuButton::ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) {
    if (mouseState != MouseState::SingleClick || !menu.IsClickable()) {
        return false;
    }
    if (isClickable) {
        clickAlpha_ = 1.0f;
    }
    switch (buttonClickType) {
        case Vela_ButtonClickType::TurnOffMenu:
            menu.TurnOff(doFade);
            break;
        case Vela_ButtonClickType::Crossfade: {
            Menu* to = PlayerMenus::GetMenuWithName(switchMenuTitle);
            PlayerMenus* menus = KickStarter::playerMenus();
            if (to == nullptr) {
                VelaDebug::LogWarning("Cannot find any menu of name '" + switchMenuTitle + "'");
            } else if (menus != nullptr) {
                menus->CrossFade(to);
            }
            break;
        }
        case Vela_ButtonClickType::OffsetElementSlot:
        case Vela_ButtonClickType::OffsetJournal: {
            MenuElement* target = Target(menu);
            auto* journal = dynamic_cast<MenuJournal*>(target);
            const bool paging = buttonClickType == Vela_ButtonClickType::OffsetElementSlot;
            // Slot paging accepts any element with the title, but journal paging needs a
            // MenuJournal. The cast of a null target is null too, so this one test covers both
            // cases.
            if (target == nullptr || (!paging && journal == nullptr)) {
                VelaDebug::LogWarning("Cannot find '" + inventoryBoxTitle + "' inside '" +
                                      menu.title + "'");
                break;
            }
            if (paging) {
                target->Shift(shiftInventory, shiftAmount);
            } else {
                journal->ShiftPage(shiftInventory, shiftAmount, loopJournal);
            }
            // The element is resized before the menu is laid out, so the layout can use its size
            // after the shift.
            target->RecalculateSize(menu.menuSource);
            menu.Recalculate();
            break;
        }
        case Vela_ButtonClickType::RunActionList:
            if (ActionListAsset* list = actionList.Get()) {
                // A list limited to one instance is stopped first, so tapping again while it runs
                // restarts it instead of running two copies.
                if (!list->canRunMultipleInstances) {
                    list->KillAllInstances();
                }
                AdvGame::RunActionListAsset(list, parameterID, parameterValue);
            }
            break;
        case Vela_ButtonClickType::CustomScript:
            // The game hears it as OnMenuElementClick, raised by the base click.
            break;
        case Vela_ButtonClickType::SimulateInput:
            if (PlayerInput* input = KickStarter::playerInput()) {
                input->SimulateInput(simulateInput, inputAxis, simulateValue);
            }
            break;
    }
    // Runs last and also after a failed lookup, so the base click follows even when the effect
    // only logged a warning.
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

void MenuButton::ProcessContinuousClick(Menu& /*menu*/, MouseState /*mouseState*/) {
    if (buttonClickType != Vela_ButtonClickType::SimulateInput) {
        return;
    }
    // A linked control set to PointerClick acts once per completed tap through ProcessClick;
    // repeating here would simulate the input again while the pointer is held.
    if (uiButton_ && uiPointerState == UIPointerState::PointerClick) {
        return;
    }
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->SimulateInput(simulateInput, inputAxis, simulateValue);
    }
}

}  // namespace Vela
