/*
 * Holds one set of authored fields for all parameter types; the type of the checked parameter
 * decides which of them are read. `AssignValues` turns the IDs and references into the private
 * run-time members, which the later check relies on.
 */
#pragma once
// Compares a parameter of the running list, a scene list or an asset with a value, another
// parameter or a looked-up item or variable.

#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"
#include "velakit/actions/ActionCheck.h"

namespace Engine {
class SceneObject;
}

namespace Vela {

class ActionList;
class ActionListAsset;
class Variables;
struct ActionParameter;

class ActionParamCheck : public ActionCheck {
public:
    // Used for both Integer and Float parameters.
    enum class IntCondition : int32_t { EqualTo = 0, NotEqualTo = 1, LessThan = 2, MoreThan = 3 };
    enum class BoolCondition : int32_t { EqualTo = 0, NotEqualTo = 1 };
    enum class VectorCondition : int32_t { EqualTo = 0, MagnitudeGreaterThan = 1 };
    enum class BoolValue : int32_t { False = 0, True = 1 };
    enum class GameObjectCompareType : int32_t { GameObject = 0, ConstantID = 1 };

    ActionListSource actionListSource = ActionListSource::InScene;
    Engine::Ref<ActionListAsset> actionListAsset;
    Engine::Ref<ActionList> actionList;
    int32_t actionListConstantID = 0;
    int32_t parameterID = -1;
    // Looked up in the same list as `parameterID`; giving both the same ID counts as having no
    // compare parameter.
    int32_t compareParameterID = -1;
    /// Check a parameter of the list that runs this action.
    bool checkOwn = true;
    // Also the number to match when objects are compared by constant ID.
    int32_t intValue = 0;
    // Also the limit for a vector's length.
    float floatValue = 0;
    IntCondition intCondition = IntCondition::EqualTo;
    std::string stringValue;
    // The ID of an inventory item, a global or local variable, or a variable on a component,
    // depending on the checked type. At -1 a parameter of the same type has to supply the ID.
    int32_t compareVariableID = 0;
    Engine::Ref<Variables> compareVariables;
    Engine::Vector3 vector3Value;
    Engine::Ref<Engine::SceneObject> compareObject;
    // Names either the object to compare with or the component that holds the variable.
    int32_t compareObjectConstantID = 0;
    Engine::Ref<Engine::Object> compareEngineObject;
    BoolValue boolValue = BoolValue::True;
    BoolCondition boolCondition = BoolCondition::EqualTo;
    VectorCondition vectorCondition = VectorCondition::EqualTo;
    GameObjectCompareType gameObjectCompareType = GameObjectCompareType::GameObject;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::ActionList; }
    std::string_view Title() const override { return "Check parameter"; }
    std::string_view Description() const override {
        return "Queries the value of parameters defined in the parent ActionList.";
    }
    void AssignParentList(ActionList* list) override { parentList_ = list; }
    void AssignValues(ParameterList* parameters) override;
    int32_t GetNextOutputIndex() override;
    bool CheckCondition() override;

private:
    /// The compare parameter when it has the checked parameter's type, whose value it replaces.
    const ActionParameter* SameTypeCompareParameter() const;
    bool Compare(const ActionParameter& parameter);

    Engine::Ref<ActionList> parentList_;
    // Points into the target list's parameters and does not own them, so it holds only while those
    // stay in place. `AssignValues` sets it afresh.
    ActionParameter* parameter_ = nullptr;
    ActionParameter* compareParameter_ = nullptr;
    Engine::Ref<Engine::SceneObject> runtimeCompareObject_;
    Engine::Ref<Variables> runtimeCompareVariables_;
};

}  // namespace Vela
