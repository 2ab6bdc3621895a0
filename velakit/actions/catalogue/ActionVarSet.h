/*
 * Separates what was configured from what will be written. The public fields hold one entry per
 * kind of value and several method selectors, of which the variable's type decides the ones that
 * apply. AssignValues fills the private runtime members from them, and Run or Skip then passes
 * those to Apply, which hands numbers on to SetInteger or SetFloat.
 */
#pragma once
// Sets a variable: an entered value, an increase, a random draw, a formula, a combined text or
// a vector sum. Skipping applies increases once against the last backup.

#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "velakit/actions/Action.h"
#include "velakit/variables/GVar.h"

namespace Vela {

class ActionVarSet : public Action {
public:
    // Used for Integer, PopUp and Float variables. Formula is special in that AssignValues
    // computes it in advance, so the setters only store the result.
    enum class SetVarMethod : int32_t {
        SetValue = 0,
        IncreaseByValue = 1,
        SetAsRandom = 2,
        Formula = 3,
    };
    // Read for Boolean, Integer and Float variables; a PopUp ignores it.
    enum class SetVarMethodIntBool : int32_t { EnteredHere = 0, SetAsAnimatorParameter = 1 };
    enum class SetVarMethodString : int32_t {
        EnteredHere = 0,
        SetAsMenuElementText = 1,
        CombinedWithOtherString = 2,
    };
    enum class SetVarMethodVector : int32_t { SetValue = 0, IncreaseByValue = 1 };
    // AssignValues tests the underlying number with "> 0", so True has to stay positive and False
    // must not be.
    enum class BoolValue : int32_t { False = 0, True = 1 };

    VariableLocation location = VariableLocation::Global;
    int32_t variableID = 0;
    int32_t parameterID = -1;
    Engine::Ref<Variables> variables;
    int32_t variablesConstantID = 0;
    /// A parameter that supplies the value instead of the entered fields.
    int32_t setParameterID = -1;
    SetVarMethod setVarMethod = SetVarMethod::SetValue;
    SetVarMethodIntBool setVarMethodIntBool = SetVarMethodIntBool::EnteredHere;
    SetVarMethodString setVarMethodString = SetVarMethodString::EnteredHere;
    SetVarMethodVector setVarMethodVector = SetVarMethodVector::SetValue;
    int32_t intValue = 0;
    float floatValue = 0;
    BoolValue boolValue = BoolValue::False;
    std::string stringValue;
    // Passed along with the text each time a String variable is set, whichever string method is
    // chosen.
    int32_t lineID = -1;
    std::string formula;
    Engine::Vector3 vector3Value;
    Engine::Ref<Engine::Object> gameObjectValue;
    // The menu and element names serve only to word the warning logged for SetAsMenuElementText.
    std::string menuName;
    std::string elementName;
    int32_t slotNumber = 0;
    int32_t slotNumberParameterID = -1;
    std::string parameterName;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::Variable; }
    std::string_view Title() const override { return "Set"; }
    std::string_view Description() const override {
        return "Sets the value of both Global and Local Variables, as declared in the Variables "
               "Manager.";
    }
    void AssignParentList(ActionList* list) override { parentList_ = list; }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;

private:
    /// The formula's result truncated toward zero; 0 with a warning when it has no int32 value.
    int32_t WholeFormulaResult(double result, const std::string& expression) const;
    void Apply(bool skipping);
    void SetInteger(GVar& variable, bool skipping);
    void SetFloat(GVar& variable, bool skipping);

    Engine::Ref<ActionList> parentList_;
    // Not owned. Null means nothing was resolved, and Apply then does nothing.
    GVar* runtimeVariable_ = nullptr;
    Variables* runtimeComponent_ = nullptr;
    // Candidates for each type, rebuilt by every AssignValues call. Keeping them apart from the
    // entered fields lets a parameter or formula override a value without changing the set-up.
    int32_t runtimeInt_ = 0;
    float runtimeFloat_ = 0;
    bool runtimeBool_ = false;
    std::string runtimeString_;
    Engine::Vector3 runtimeVector_;
    Engine::Ref<Engine::Object> runtimeObject_;
};

}  // namespace Vela
