#pragma once
// Attaches the main camera to a game camera (or back to the last gameplay camera), at once or
// blended over a time, optionally waiting for the blend to finish.

#include <cstdint>

#include "engine/math/AnimationCurve.h"
#include "velakit/actions/Action.h"
#include "velakit/camera/CameraEnums.h"

namespace Vela {

class _Camera;

class ActionCamera : public Action {
public:
    Engine::Ref<_Camera> linkedCamera;
    int32_t constantID = 0;
    /// An `EngineObject` parameter that replaces `linkedCamera`.
    int32_t parameterID = -1;
    /// Go back to the camera used before the present one in gameplay.
    bool returnToLast = false;
    float transitionTime = 0;
    /// A `Float` parameter that replaces `transitionTime`.
    int32_t transitionTimeParameterID = -1;
    MoveMethod moveMethod = MoveMethod::Smooth;
    /// With `CustomCurve`: the shape of the blend across the curve's keys.
    Engine::AnimationCurve timeCurve;
    bool retainPreviousSpeed = false;
    bool willWait = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Camera; }
    std::string_view Title() const override { return "Switch"; }
    std::string_view Description() const override {
        return "Moves the MainCamera to the position, rotation and field of view of a specified "
               "Game Camera. Can be instantaneous or transition over time.";
    }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;

private:
    _Camera* Target() const;

    Engine::Ref<_Camera> runtimeCamera_;
    float runtimeTime_ = 0;
};

}  // namespace Vela
