#pragma once
// Picks one of its outputs at random; may refuse to pick the same one twice in a row, keeping
// the last pick in an Integer variable so that it survives saves.

#include "velakit/actions/ActionCheckMultiple.h"
#include "velakit/variables/GVar.h"

namespace Vela {

class ActionRandomCheck : public ActionCheckMultiple {
public:
    bool disallowSuccessive = false;
    bool saveToVariable = true;
    /// The last pick; -1 before the first.
    int32_t ownVarValue = -1;
    int32_t parameterID = -1;
    int32_t variableID = 0;
    VariableLocation location = VariableLocation::Global;
    Engine::Ref<Variables> variables;
    int32_t variablesConstantID = 0;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::Variable; }
    std::string_view Title() const override { return "Check random number"; }
    std::string_view Description() const override {
        return "Picks a number at random between zero and a specified integer – the value of "
               "which determine which subsequent Action is run next.";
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
