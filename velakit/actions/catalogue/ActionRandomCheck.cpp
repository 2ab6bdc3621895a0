/*
 * Draws a random output index and, when successive repeats are disallowed, draws again until it
 * differs from the last pick. The last pick lives in ownVarValue; with saveToVariable on,
 * AssignValues finds a variable that supplies it before the draw is compared and takes the new
 * pick afterwards.
 */
#include "velakit/actions/catalogue/ActionRandomCheck.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/catalogue/VariableTarget.h"
#include "velakit/variables/VariableRandom.h"
#include "velakit/variables/Variables.h"

namespace Vela {

void ActionRandomCheck::VisitFields(Engine::FieldVisitor& v) {
    ActionCheckMultiple::VisitFields(v);
    v.Field("disallowSuccessive", disallowSuccessive);
    v.Field("saveToVariable", saveToVariable);
    v.Field("ownVarValue", ownVarValue);
    v.Field("parameterID", parameterID);
    v.Field("variableID", variableID);
    v.Field("location", location);
    v.Field("variables", variables);
    v.Field("variablesConstantID", variablesConstantID);
}

void ActionRandomCheck::AssignValues(ParameterList* parameters) {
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

int32_t ActionRandomCheck::GetNextOutputIndex() {
    if (numSockets <= 0) {
        LogWarning("Could not compute Random check because no values were possible!",
                   parentList_.Get());
        return -1;
    }
    int32_t pick = VariableRandom::WholeBelow(numSockets);
    // With fewer than two outputs, or with repeats allowed, the pick is returned without being
    // remembered.
    if (numSockets < 2 || !disallowSuccessive) {
        return pick;
    }
    GVar* integer = runtimeVariable_ != nullptr && runtimeVariable_->type == VariableType::Integer
                        ? runtimeVariable_
                        : nullptr;
    // The variable's value takes the place of ownVarValue. Without an Integer variable a warning
    // is logged and ownVarValue itself still prevents repeats.
    if (saveToVariable) {
        if (integer != nullptr) {
            ownVarValue = integer->val;
        } else {
            LogWarning("No Integer variable found!", parentList_.Get());
        }
    }
    // Ends because there are at least two outputs here. With a last pick of 1, a draw of 1 is
    // repeated and another is kept; the initial -1 rejects nothing.
    while (pick == ownVarValue) {
        pick = VariableRandom::WholeBelow(numSockets);
    }
    ownVarValue = pick;
    if (saveToVariable && integer != nullptr) {
        integer->SetIntegerValue(pick);
        integer->Upload(location, runtimeComponent_);
    }
    return pick;
}

}  // namespace Vela
