/*
 * Pairs a source, the "old" fields, with a target, the "new" fields, each with its own location,
 * IDs and variables reference. The private pointers hold what AssignValues resolved from them for
 * Run to use.
 */
#pragma once
// Copies one variable's value into another, of any location, converting between types.

#include "velakit/actions/Action.h"
#include "velakit/variables/GVar.h"

namespace Vela {

class ActionVarCopy : public Action {
public:
    VariableLocation oldLocation = VariableLocation::Global;
    int32_t oldVariableID = 0;
    int32_t oldParameterID = -1;
    Engine::Ref<Variables> oldVariables;
    int32_t oldVariablesConstantID = 0;
    VariableLocation newLocation = VariableLocation::Global;
    int32_t newVariableID = 0;
    int32_t newParameterID = -1;
    Engine::Ref<Variables> newVariables;
    int32_t newVariablesConstantID = 0;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::Variable; }
    std::string_view Title() const override { return "Copy"; }
    std::string_view Description() const override {
        return "Copies the value of one Variable to another. This can be between Global and "
               "Local Variables, but only of those with the same type, such as Integer or Float.";
    }
    void AssignParentList(ActionList* list) override { parentList_ = list; }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

private:
    Engine::Ref<ActionList> parentList_;
    // Both pointers start null and are not owned. Run treats null as "not found", so calling it
    // before AssignValues only logs a warning.
    GVar* oldVariable_ = nullptr;
    GVar* newVariable_ = nullptr;
    // Kept for the target alone, because Run uploads the changed variable through it.
    Variables* newComponent_ = nullptr;
};

}  // namespace Vela
