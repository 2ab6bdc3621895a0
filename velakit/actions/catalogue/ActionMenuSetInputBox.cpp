/*
 * Writes new text into a menu's text input. AssignValues resolves the names, the label and the
 * variable ID whichever source is chosen, and Run uses the one that the source asks for. When the
 * input or the variable cannot be found, Run logs a warning and sets no text.
 */
#include "velakit/actions/catalogue/ActionMenuSetInputBox.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/core/AdvGame.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/menus/elements/MenuInput.h"
#include "velakit/variables/GVar.h"
#include "velakit/variables/GlobalVariables.h"

namespace Vela {

void ActionMenuSetInputBox::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("menuName", menuName);
    v.Field("menuNameParameterID", menuNameParameterID);
    v.Field("elementName", elementName);
    v.Field("elementNameParameterID", elementNameParameterID);
    v.Field("setMenuInputBoxSource", setMenuInputBoxSource);
    v.Field("newLabel", newLabel);
    v.Field("newLabelParameterID", newLabelParameterID);
    v.Field("varID", varID);
    v.Field("varParameterID", varParameterID);
}

void ActionMenuSetInputBox::AssignValues(ParameterList* parameters) {
    runtimeMenu_ = AdvGame::ConvertTokens(AssignString(parameters, menuNameParameterID, menuName));
    runtimeElement_ =
        AdvGame::ConvertTokens(AssignString(parameters, elementNameParameterID, elementName));
    // Tokens are replaced here and not in Run, so the label carries the token values of the moment
    // the parameters were assigned.
    runtimeLabel_ = AdvGame::ConvertTokens(AssignString(parameters, newLabelParameterID, newLabel));
    runtimeVarID_ = AssignInteger(parameters, varParameterID, varID);
}

float ActionMenuSetInputBox::Run() {
    auto* input =
        dynamic_cast<MenuInput*>(PlayerMenus::GetElementWithName(runtimeMenu_, runtimeElement_));
    // Null means either that no element has the name or that the element is not a text input; both
    // end in the same warning.
    if (input == nullptr) {
        LogWarning("Could not find MenuInput '" + runtimeElement_ + "' in Menu '" + runtimeMenu_ +
                   "'");
        return 0;
    }
    if (setMenuInputBoxSource == SetMenuInputBoxSource::EnteredHere) {
        input->SetLabel(runtimeLabel_);
    } else if (const GVar* variable = GlobalVariables::GetVariable(runtimeVarID_)) {
        // The variable is read when the action runs, and its value goes to the box with no token
        // replacement here.
        input->SetLabel(variable->GetValue());
    } else {
        LogWarning("Cannot set the Input box text: no global variable has the ID " +
                   std::to_string(runtimeVarID_));
    }
    return 0;
}

}  // namespace Vela
