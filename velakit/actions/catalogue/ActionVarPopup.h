/*
 * Branches on the current value of one variable. The public fields say which variable to use,
 * AssignValues resolves them into a pointer, and GetNextOutputIndex reads through that pointer.
 */
#pragma once
// Follows the output whose index is a PopUp variable's value.

#include "velakit/actions/ActionCheckMultiple.h"
#include "velakit/variables/GVar.h"

namespace Vela {

class ActionVarPopup : public ActionCheckMultiple {
public:
    VariableLocation location = VariableLocation::Global;
    int32_t variableID = 0;
    int32_t parameterID = -1;
    Engine::Ref<Variables> variables;
    int32_t variablesConstantID = 0;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::Variable; }
    std::string_view Title() const override { return "Pop Up switch"; }
    std::string_view Description() const override {
        return "Uses the value of a Pop Up Variable to determine which Action is run next.";
    }
    void AssignParentList(ActionList* list) override { parentList_ = list; }
    void AssignValues(ParameterList* parameters) override;
    int32_t GetNextOutputIndex() override;

private:
    Engine::Ref<ActionList> parentList_;
    // Not owned, and null until a variable has been resolved; GetNextOutputIndex then warns and
    // returns -1.
    GVar* runtimeVariable_ = nullptr;
};

}  // namespace Vela
