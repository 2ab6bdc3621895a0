/*
 * Flips a state on a click and passes it on to the subtitles option or a global Boolean variable;
 * a CustomScript toggle changes only `isOn`. The element's `isOn` leads and the UI control
 * follows: Read refreshes it when the menu turns on, ProcessClick changes it, and PreDisplay
 * copies it to the control and its text. The control's own flips come back as clicks through the
 * listener set in LinkUi.
 */
#include "velakit/menus/elements/MenuToggle.h"

#include "engine/content/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiText.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/menus/Menu.h"
#include "velakit/options/Options.h"
#include "velakit/variables/GVar.h"
#include "velakit/variables/GlobalVariables.h"

namespace Vela {

void MenuToggle::VisitFields(Engine::FieldVisitor& v) {
    MenuElement::VisitFields(v);
    v.Field("label", label);
    v.Field("isOn", isOn);
    v.Field("toggleType", toggleType);
    v.Field("varID", varID);
    v.Field("appendState", appendState);
    v.Field("onText", onText);
    v.Field("offText", offText);
}

void MenuToggle::Read() {
    if (toggleType == Vela_ToggleType::Subtitles) {
        isOn = Options::AreSubtitlesOn();
        return;
    }
    if (toggleType != Vela_ToggleType::Variable) {
        // A CustomScript toggle has no outside state to read, so it keeps `isOn` from the last
        // click or from its fields.
        return;
    }
    const GVar* variable = GlobalVariables::GetVariable(varID);
    if (variable == nullptr || variable->type != VariableType::Boolean) {
        VelaDebug::LogWarning("The toggle " + title + " needs a global Boolean variable; ID " +
                              std::to_string(varID) + " is not one.");
        return;
    }
    isOn = GlobalVariables::GetBooleanValue(varID);
}

void MenuToggle::LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) {
    MenuElement::LinkUi(menu, canvas, addEventListeners);
    if (Engine::Toggle* old = uiToggle_.Get(); old != nullptr && toggleToken_ != 0) {
        old->onValueChanged.RemoveListener(toggleToken_);
    }
    toggleToken_ = 0;
    uiToggle_ = FindUiControl<Engine::Toggle>(canvas, linkedUiID);
    Engine::Toggle* toggle = uiToggle_.Get();
    uiText_ =
        toggle != nullptr ? toggle->Owner().GetComponentInChildren<Engine::UiText>(true) : nullptr;
    if (toggle != nullptr && addEventListeners) {
        Engine::Ref<MenuToggle> self = this;
        // Both the menu and the element are held by Ref, since the control may outlive either.
        Engine::Ref<Menu> owner = &menu;
        // The UI toggle flips itself; the element follows and applies the state.
        toggleToken_ = toggle->onValueChanged.AddListener([self, owner](bool on) {
            MenuToggle* element = self.Get();
            Menu* live = owner.Get();
            // A report that matches `isOn` is dropped, as handling it would flip the state away
            // from the control. If the user turns the control on while `isOn` is false, the two
            // differ and a click is sent; should ProcessClick refuse it, the next PreDisplay puts
            // the control back.
            if (element != nullptr && live != nullptr && on != element->isOn) {
                element->ProcessClickUi(*live, 0, MouseState::SingleClick);
            }
        });
    }
}

void MenuToggle::OnMenuTurnOn(Menu& menu) {
    MenuElement::OnMenuTurnOn(menu);
    Read();
}

bool MenuToggle::ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) {
    if (!menu.IsClickable() || mouseState != MouseState::SingleClick) {
        return false;
    }
    // The new state is stored and written out before the base click runs, so whatever that sets
    // off reads the flipped value.
    isOn = !isOn;
    if (toggleType == Vela_ToggleType::Variable) {
        GlobalVariables::SetBooleanValue(varID, isOn);
    } else if (toggleType == Vela_ToggleType::Subtitles) {
        Options::SetSubtitles(isOn);
    }
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

std::string MenuToggle::GetLabel(int32_t /*slot*/, int32_t languageNumber) const {
    const std::string text = AdvGame::ConvertTokens(label, languageNumber);
    if (!appendState) {
        return text;
    }
    // The state text is joined after the label's tokens are converted, so tokens in `onText` or
    // `offText` do not go through that ConvertTokens call.
    return AdvGame::CombineLanguageString(text, isOn ? onText : offText, languageNumber);
}

void MenuToggle::PreDisplay(int32_t /*slot*/, int32_t languageNumber, bool /*isActive*/) {
    if (Engine::Toggle* toggle = uiToggle_.Get(); toggle != nullptr && toggle->isOn != isOn) {
        toggle->SetIsOn(isOn, false);
    }
    if (Engine::UiText* text = uiText_.Get()) {
        text->text = GetLabel(0, languageNumber);
    }
}

}  // namespace Vela
