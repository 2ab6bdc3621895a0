/*
 * Turns a pop-up variable's number directly into an output index. AssignValues resolves the
 * variable first, and GetNextOutputIndex then reads it at the moment of the choice, so a change
 * made between the two calls counts. Failures are logged against the parent list and give -1
 * instead of an index.
 */
#include "velakit/actions/catalogue/ActionVarPopup.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/catalogue/VariableTarget.h"
#include "velakit/variables/Variables.h"

namespace Vela {

void ActionVarPopup::VisitFields(Engine::FieldVisitor& v) {
    ActionCheckMultiple::VisitFields(v);
    v.Field("location", location);
    v.Field("variableID", variableID);
    v.Field("parameterID", parameterID);
    v.Field("variables", variables);
    v.Field("variablesConstantID", variablesConstantID);
}

void ActionVarPopup::AssignValues(ParameterList* parameters) {
    runtimeVariable_ = VariableTarget::Resolve(parameters, location, variableID, parameterID,
                                               variables.Get(), variablesConstantID, isAssetFile)
                           .variable;
}

int32_t ActionVarPopup::GetNextOutputIndex() {
    // The null test must stay ahead of the type test, which dereferences the pointer.
    if (runtimeVariable_ == nullptr) {
        LogWarning("Variable: Pop Up switch Action is referencing a Variable that does not exist!",
                   parentList_.Get());
        return -1;
    }
    if (runtimeVariable_->type != VariableType::PopUp) {
        LogWarning("Variable: Pop Up switch Action is referencing a Variable that is not a PopUp!",
                   parentList_.Get());
        return -1;
    }
    if (numSockets <= 0) {
        LogWarning("Could not compute Random check because no values were possible!",
                   parentList_.Get());
        return -1;
    }
    // The number is used without an offset: a value of 2 selects output index 2, and 0 selects the
    // first.
    return runtimeVariable_->val;
}

}  // namespace Vela
