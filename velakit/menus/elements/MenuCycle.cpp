/*
 * Steps an index, selected, through a list of texts and shows the text it points at. Options picks
 * the list by cycle type, OnMenuTurnOn loads the index from the stored language or variable, and
 * ProcessClick moves it on and writes it back there. A CustomScript cycle has no such store, so
 * its index lives in the element alone. PreDisplay puts the label built by GetLabel into the
 * linked button's text.
 */
#include "velakit/menus/elements/MenuCycle.h"

#include "engine/content/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/menus/Menu.h"
#include "velakit/options/Options.h"
#include "velakit/variables/GVar.h"
#include "velakit/variables/GlobalVariables.h"

namespace Vela {

namespace {

// Gives null both for an unknown ID and for a variable of another type, so callers test once for a
// variable that can hold an index.
const GVar* CycledVariable(int32_t varID) {
    const GVar* variable = GlobalVariables::GetVariable(varID);
    return variable != nullptr && (variable->type == VariableType::Integer ||
                                   variable->type == VariableType::PopUp)
               ? variable
               : nullptr;
}

}  // namespace

void MenuCycle::VisitFields(Engine::FieldVisitor& v) {
    MenuElement::VisitFields(v);
    v.Field("label", label);
    v.Field("cycleType", cycleType);
    v.Field("optionsArray", optionsArray);
    v.Field("selected", selected);
    v.Field("varID", varID);
    v.Field("uiPointerState", uiPointerState);
}

// An Integer variable has no labels of its own, so it falls through to optionsArray, as does a
// PopUp cycle whose variable is missing. The class is written Vela::Options in these methods
// because this method's name hides it.
std::vector<std::string> MenuCycle::Options() const {
    if (cycleType == Vela_CycleType::Variable) {
        if (const GVar* variable = CycledVariable(varID);
            variable != nullptr && variable->type == VariableType::PopUp) {
            return variable->popUps;
        }
    }
    if (cycleType == Vela_CycleType::Language) {
        // A game that lists no languages of its own shows the names authored on the cycle.
        if (const Vela::Options* options = KickStarter::options();
            options != nullptr && !options->languages.empty()) {
            return options->languages;
        }
    }
    return optionsArray;
}

void MenuCycle::OnMenuTurnOn(Menu& menu) {
    MenuElement::OnMenuTurnOn(menu);
    if (cycleType == Vela_CycleType::Language) {
        selected = Vela::Options::GetLanguage();
        return;
    }
    if (cycleType != Vela_CycleType::Variable) {
        return;
    }
    if (CycledVariable(varID) == nullptr) {
        VelaDebug::LogWarning("The cycle " + title +
                              " needs a global Integer or PopUp variable; ID " +
                              std::to_string(varID) + " is not one.");
        // The index keeps its former value here, so the label can still be built.
        return;
    }
    selected = GlobalVariables::GetIntegerValue(varID);
}

void MenuCycle::LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) {
    MenuElement::LinkUi(menu, canvas, addEventListeners);
    uiButton_ = FindUiControl<Engine::Button>(canvas, linkedUiID);
    Engine::Button* button = uiButton_.Get();
    uiText_ =
        button != nullptr ? button->Owner().GetComponentInChildren<Engine::UiText>(true) : nullptr;
    if (button != nullptr && addEventListeners) {
        ConnectUiClick(*button, menu, uiPointerState, 0);
    }
}

bool MenuCycle::ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) {
    if (!menu.IsClickable() || mouseState != MouseState::SingleClick) {
        return false;
    }
    const int32_t count = static_cast<int32_t>(Options().size());
    // Wraps at the end: with 3 options, index 2 gives (2 + 1 + 3) % 3 = 0 and index 0 gives 1. An
    // empty list gives 0 without dividing by zero.
    selected = count > 0 ? (selected + 1 + count) % count : 0;
    if (cycleType == Vela_CycleType::Variable && CycledVariable(varID) != nullptr) {
        GlobalVariables::SetIntegerValue(varID, selected);
    } else if (cycleType == Vela_CycleType::Language && count > 0) {
        Vela::Options::SetLanguage(selected);
        // Read back so that the index matches the language Options now holds.
        selected = Vela::Options::GetLanguage();
    }
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

std::string MenuCycle::GetLabel(int32_t /*slot*/, int32_t languageNumber) const {
    const std::vector<std::string> options = Options();
    const std::string text = AdvGame::ConvertTokens(label, languageNumber);
    // A variable's value may lie outside the list; then the label stands alone. Otherwise label
    // "Speed" with option "Fast" gives "Speed : Fast", and an empty label gives "Fast".
    if (selected < 0 || static_cast<size_t>(selected) >= options.size()) {
        return text;
    }
    const std::string& option = options[static_cast<size_t>(selected)];
    return text.empty() ? option : text + " : " + option;
}

void MenuCycle::PreDisplay(int32_t /*slot*/, int32_t languageNumber, bool /*isActive*/) {
    if (Engine::UiText* text = uiText_.Get()) {
        text->text = GetLabel(0, languageNumber);
    }
}

}  // namespace Vela
