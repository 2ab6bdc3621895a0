/*
 * Steps through the outputs, returning the current step and storing the following one for the next
 * run. The step lives either in ownVarValue, counted from 0, or in an Integer variable, counted
 * from 1. AssignValues must resolve that variable before GetNextOutputIndex can use it.
 */
#include "velakit/actions/catalogue/ActionVarSequence.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/catalogue/VariableTarget.h"
#include "velakit/variables/Variables.h"

namespace Vela {

void ActionVarSequence::VisitFields(Engine::FieldVisitor& v) {
    ActionCheckMultiple::VisitFields(v);
    v.Field("saveToVariable", saveToVariable);
    v.Field("doLoop", doLoop);
    v.Field("ownVarValue", ownVarValue);
    v.Field("location", location);
    v.Field("variableID", variableID);
    v.Field("parameterID", parameterID);
    v.Field("variables", variables);
    v.Field("variablesConstantID", variablesConstantID);
}

void ActionVarSequence::AssignValues(ParameterList* parameters) {
    // Cleared first so that turning saveToVariable off leaves no pointer from an earlier call.
    runtimeVariable_ = nullptr;
    runtimeComponent_ = nullptr;
    if (!saveToVariable) {
        return;
    }
    const VariableTarget target =
        VariableTarget::Resolve(parameters, location, variableID, parameterID, variables.Get(),
                                variablesConstantID, isAssetFile);
    runtimeVariable_ = target.variable;
    runtimeComponent_ = target.component;
}

int32_t ActionVarSequence::GetNextOutputIndex() {
    // Both clamps below need at least one output, as std::clamp requires its low bound not to
    // exceed its high one.
    if (numSockets <= 0) {
        LogWarning("Could not compute Random check because no values were possible!",
                   parentList_.Get());
        return -1;
    }
    if (!saveToVariable) {
        const int32_t current = std::clamp(ownVarValue, 0, numSockets - 1);
        // With 3 outputs, step 2 is the last: the next is 0 when looping, otherwise 2 again.
        ownVarValue = current + 1 < numSockets ? current + 1 : (doLoop ? 0 : numSockets - 1);
        return current;
    }
    if (runtimeVariable_ == nullptr || runtimeVariable_->type != VariableType::Integer) {
        LogWarning(
            "'Variable: Run sequence' Action is referencing a Variable that does not exist or is "
            "not an Integer!",
            parentList_.Get());
        return -1;
    }
    // With 3 outputs, a stored 0 is raised to 1, returns index 0 and stores 2. A stored 3 returns
    // index 2 and stores 1 when looping, or 3 when not.
    const int32_t current = std::clamp(runtimeVariable_->val, 1, numSockets);
    const int32_t next = current + 1 <= numSockets ? current + 1 : (doLoop ? 1 : numSockets);
    runtimeVariable_->SetIntegerValue(next);
    VariableTarget{runtimeVariable_, runtimeComponent_}.Upload(location);
    return current - 1;
}

}  // namespace Vela
