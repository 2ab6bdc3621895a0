#pragma once
// Follows its outputs in turn, one step per run, looping or staying on the last; the step may
// be kept in an Integer variable (as a 1-based number) so that it survives saves.

#include "velakit/actions/ActionCheckMultiple.h"
#include "velakit/variables/GVar.h"

namespace Vela {

class ActionVarSequence : public ActionCheckMultiple {
public:
    bool saveToVariable = true;
    bool doLoop = false;
    /// The next step (0-based) when not kept in a variable.
    int32_t ownVarValue = 0;
    VariableLocation location = VariableLocation::Global;
    int32_t variableID = 0;
    int32_t parameterID = -1;
    Engine::Ref<Variables> variables;
    int32_t variablesConstantID = 0;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::Variable; }
    std::string_view Title() const override { return "Run sequence"; }
    std::string_view Description() const override {
        return "Uses the value of an Integer Variable to determine which Action is run next. The "
               "value is incremented by one each time (and reset to zero when a limit is "
               "reached), allowing for different subsequent Actions to play each time the Action "
               "is run.";
    }
    void AssignParentList(ActionList* list) override { parentList_ = list; }
    void AssignValues(ParameterList* parameters) override;
    int32_t GetNextOutputIndex() override;

private:
    Engine::Ref<ActionList> parentList_;
    GVar* runtimeVariable_ = nullptr;
    Variables* runtimeComponent_ = nullptr;
};

}  // namespace Vela
