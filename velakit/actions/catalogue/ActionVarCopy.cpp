/*
 * Copies in two stages. AssignValues turns the configured locations and IDs into variable
 * pointers, and Run then works only on those pointers, so it has to come second. After the copy,
 * Run notifies the action list manager and uploads the target through its component.
 */
#include "velakit/actions/catalogue/ActionVarCopy.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/actions/catalogue/VariableTarget.h"
#include "velakit/core/KickStarter.h"
#include "velakit/variables/Variables.h"

namespace Vela {

void ActionVarCopy::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("oldLocation", oldLocation);
    v.Field("oldVariableID", oldVariableID);
    v.Field("oldParameterID", oldParameterID);
    v.Field("oldVariables", oldVariables);
    v.Field("oldVariablesConstantID", oldVariablesConstantID);
    v.Field("newLocation", newLocation);
    v.Field("newVariableID", newVariableID);
    v.Field("newParameterID", newParameterID);
    v.Field("newVariables", newVariables);
    v.Field("newVariablesConstantID", newVariablesConstantID);
}

void ActionVarCopy::AssignValues(ParameterList* parameters) {
    // Only the variable is kept from the source's result; its component is dropped because nothing
    // is written back to the source.
    oldVariable_ = VariableTarget::Resolve(parameters, oldLocation, oldVariableID, oldParameterID,
                                           oldVariables.Get(), oldVariablesConstantID, isAssetFile)
                       .variable;
    const VariableTarget target =
        VariableTarget::Resolve(parameters, newLocation, newVariableID, newParameterID,
                                newVariables.Get(), newVariablesConstantID, isAssetFile);
    newVariable_ = target.variable;
    newComponent_ = target.component;
}

float ActionVarCopy::Run() {
    // Either side may have failed to resolve, and both pointers are dereferenced below, so one
    // missing variable ends the action with a warning and leaves the target unchanged.
    if (oldVariable_ == nullptr || newVariable_ == nullptr) {
        LogWarning("Cannot copy variable since it cannot be found!", parentList_.Get());
        return 0;
    }
    newVariable_->CopyFromVariable(*oldVariable_, oldLocation);
    if (ActionListManager* manager = KickStarter::actionListManager()) {
        manager->VariableChanged();
    }
    // The upload must follow the copy, since it is the new value that has to be passed on.
    VariableTarget{newVariable_, newComponent_}.Upload(newLocation);
    return 0;
}

}  // namespace Vela
