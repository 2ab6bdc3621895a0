/*
 * Describes a variable test in two layers. The public fields hold the set-up: which variable to
 * read, where the other operand comes from, and an operand and a condition for several kinds of
 * value. The private runtime members mirror the operands, so a value taken from a parameter need
 * not overwrite the entered one. AssignValues receives the parameters, while GetNextOutputIndex
 * and CheckCondition take none and have to work from the stored members.
 */
#pragma once
// Compares a variable with an entered value, a parameter's value or another variable.

#include <string>

#include "engine/math/Vector3.h"
#include "velakit/actions/ActionCheck.h"
#include "velakit/variables/GVar.h"

namespace Vela {

class ActionVarCheck : public ActionCheck {
public:
    enum class GetVarMethod : int32_t {
        EnteredValue = 0,
        GlobalVariable = 1,
        LocalVariable = 2,
        ComponentVariable = 3,
    };
    // Ordering tests exist only in this set; booleans offer equality alone, and vectors offer
    // equality or a test on length.
    enum class IntCondition : int32_t { EqualTo = 0, NotEqualTo = 1, LessThan = 2, MoreThan = 3 };
    enum class BoolCondition : int32_t { EqualTo = 0, NotEqualTo = 1 };
    enum class VectorCondition : int32_t { EqualTo = 0, MagnitudeGreaterThan = 1 };
    enum class BoolValue : int32_t { False = 0, True = 1 };

    VariableLocation location = VariableLocation::Global;
    int32_t variableID = 0;
    int32_t parameterID = -1;
    Engine::Ref<Variables> variables;
    int32_t variablesConstantID = 0;
    GetVarMethod getVarMethod = GetVarMethod::EnteredValue;
    int32_t compareVariableID = 0;
    Engine::Ref<Variables> compareVariables;
    int32_t compareVariablesConstantID = 0;
    /// A parameter that supplies the value to compare with.
    int32_t checkParameterID = -1;
    int32_t intValue = 0;
    float floatValue = 0;
    BoolValue boolValue = BoolValue::True;
    std::string stringValue;
    Engine::Vector3 vector3Value;
    Engine::Ref<Engine::Object> gameObjectValue;
    IntCondition intCondition = IntCondition::EqualTo;
    BoolCondition boolCondition = BoolCondition::EqualTo;
    VectorCondition vectorCondition = VectorCondition::EqualTo;
    bool checkCase = true;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::Variable; }
    std::string_view Title() const override { return "Check"; }
    std::string_view Description() const override {
        return "Queries the value of both Global and Local Variables declared in the Variables "
               "Manager. Variables can be compared with a fixed value, or with the values of "
               "other Variables.";
    }
    void AssignParentList(ActionList* list) override { parentList_ = list; }
    void AssignValues(ParameterList* parameters) override;
    int32_t GetNextOutputIndex() override;
    bool CheckCondition() override;

private:
    // The first operand is a reference, so a null runtimeVariable_ must be ruled out before the
    // call; the second is a pointer and can be null.
    bool Compare(const GVar& variable, const GVar* other);

    Engine::Ref<ActionList> parentList_;
    // Plain pointers that start null and own nothing, unlike the Ref members around them.
    GVar* runtimeVariable_ = nullptr;
    GVar* compareVariable_ = nullptr;
    int32_t runtimeInt_ = 0;
    float runtimeFloat_ = 0;
    bool runtimeBool_ = true;
    std::string runtimeString_;
    Engine::Vector3 runtimeVector_;
    Engine::Ref<Engine::Object> runtimeObject_;
};

}  // namespace Vela
