/*
 * Turns a location, an ID and optional parameters into a pointer to the variable to use. Resolve
 * leaves the variable null when nothing is found, so callers must check it; Upload makes that
 * check itself.
 */
#include "velakit/actions/catalogue/VariableTarget.h"

#include "velakit/actions/ActionParameter.h"
#include "velakit/variables/GlobalVariables.h"
#include "velakit/variables/LocalVariables.h"
#include "velakit/variables/Variables.h"

namespace Vela {

VariableTarget VariableTarget::Resolve(ParameterList* parameters, VariableLocation location,
                                       int32_t variableID, int32_t parameterID,
                                       Variables* variables, int32_t variablesConstantID,
                                       bool isAssetFile, bool synchronise) {
    VariableTarget target;
    switch (location) {
        case VariableLocation::Global: {
            const int32_t id = Action::AssignVariableID(parameters, parameterID, variableID);
            target.variable = GlobalVariables::GetVariable(id, synchronise);
            break;
        }
        case VariableLocation::Local:
            // Inside an asset the local case is skipped and the target stays empty.
            if (!isAssetFile) {
                const int32_t id = Action::AssignVariableID(parameters, parameterID, variableID);
                target.variable = LocalVariables::GetVariable(id);
            }
            break;
        case VariableLocation::Component: {
            // Order matters: the constant ID or field gives a component, a parameter may replace
            // it, and the ID is looked up in the result. A parameter may last replace the variable
            // itself, even when that lookup found none.
            Variables* component = Action::AssignFile<Variables>(variablesConstantID, variables);
            component = Action::AssignVariablesComponent(parameters, parameterID, component);
            GVar* found = component != nullptr ? component->GetVariable(variableID) : nullptr;
            target.variable = Action::AssignVariable(parameters, parameterID, found);
            target.component = component;
            break;
        }
    }
    return target;
}

void VariableTarget::Upload(VariableLocation location) const {
    if (variable != nullptr) {
        // The component is null for global and local variables.
        variable->Upload(location, component);
    }
}

}  // namespace Vela
