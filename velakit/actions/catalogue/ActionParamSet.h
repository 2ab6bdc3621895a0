#pragma once
// Sets the value of a parameter of the running list, of a scene list or of an asset.

#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"
#include "velakit/actions/Action.h"

namespace Engine {
class SceneObject;
}

namespace Vela {

class ActionList;
class ActionListAsset;
class Variables;
struct ActionParameter;

class ActionParamSet : public Action {
public:
    enum class SetParamMethod : int32_t {
        EnteredHere = 0,
        CopiedFromGlobalVariable = 1,
        Random = 2,
        CopiedFromParameter = 3,
        CopiedFromAnimator = 4,
    };

    ActionListSource actionListSource = ActionListSource::InScene;
    Engine::Ref<ActionList> actionList;
    int32_t actionListConstantID = 0;
    Engine::Ref<ActionListAsset> actionListAsset;
    /// Change a parameter of the list that runs this action.
    bool changeOwn = false;
    int32_t parameterID = -1;
    int32_t parameterToCopyID = -1;
    int32_t intValue = 0;
    int32_t intValueMax = 0;
    float floatValue = 0;
    float floatValueMax = 0;
    std::string stringValue;
    Engine::Ref<Engine::SceneObject> gameobjectValue;
    int32_t gameObjectConstantID = 0;
    Engine::Ref<Engine::Object> engineObjectValue;
    Engine::Vector3 vector3Value;
    SetParamMethod setParamMethod = SetParamMethod::EnteredHere;
    int32_t globalVariableID = 0;
    /// A parameter of the running list that supplies the entered value.
    int32_t ownParamID = -1;
    Engine::Ref<Variables> variables;
    int32_t animatorConstantID = 0;
    int32_t animatorParameterID = -1;
    std::string animatorParameterName;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::ActionList; }
    std::string_view Title() const override { return "Set parameter"; }
    std::string_view Description() const override {
        return "Sets the value of a parameter in an ActionList.";
    }
    void AssignParentList(ActionList* list) override { parentList_ = list; }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    /// The parameters an action naming a list works on: the running list's (`own`) when
    /// `useOwn`, an asset's run-time ones, or a scene list's (its asset's when synced).
    static ParameterList* TargetParameters(ParameterList* own, bool useOwn, ActionListSource source,
                                           ActionListAsset* asset, ActionList* list,
                                           int32_t listConstantID);

private:
    /// The object a `GameObject` target gets, and the constant ID sent with it.
    void AssignObjectToSend(ParameterList* parameters);
    void SetFromGlobalVariable(ActionParameter& target);
    void SetRandomly(ActionParameter& target);

    Engine::Ref<ActionList> parentList_;
    ActionParameter* parameter_ = nullptr;
    ActionParameter* parameterToCopy_ = nullptr;
    Engine::Ref<Engine::SceneObject> runtimeGameobjectValue_;
    int32_t runtimeConstantID_ = 0;
    int32_t runtimeIntValue_ = 0;
    float runtimeFloatValue_ = 0;
    std::string runtimeStringValue_;
    Engine::Ref<Engine::Object> runtimeEngineObjectValue_;
    Engine::Vector3 runtimeVector3Value_;
    Engine::Ref<Variables> runtimeVariables_;
};

}  // namespace Vela
