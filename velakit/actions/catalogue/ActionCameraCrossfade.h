#pragma once
// Crossfades to a game camera: the picture of the present view fades away over the new one.

#include <cstdint>

#include "engine/math/AnimationCurve.h"
#include "velakit/actions/Action.h"

namespace Vela {

class _Camera;

class ActionCameraCrossfade : public Action {
public:
    Engine::Ref<_Camera> linkedCamera;
    int32_t constantID = 0;
    /// An `EngineObject` parameter that replaces `linkedCamera`.
    int32_t parameterID = -1;
    float transitionTime = 1;
    /// A `Float` parameter that replaces `transitionTime`.
    int32_t transitionTimeParameterID = -1;
    /// The fade's shape; without keys the fade is linear.
    Engine::AnimationCurve fadeCurve;
    bool willWait = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Camera; }
    std::string_view Title() const override { return "Crossfade"; }
    std::string_view Description() const override {
        return "Crossfades the camera from its current GameCamera to a new one, over a specified "
               "time.";
    }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;

private:
    Engine::Ref<_Camera> runtimeCamera_;
    float runtimeTime_ = 0;
};

}  // namespace Vela
