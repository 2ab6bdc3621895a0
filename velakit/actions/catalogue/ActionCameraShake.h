#pragma once
// Shakes the main camera for a time, falling away to rest; a negative intensity stops a shake.

#include <cstdint>

#include "engine/math/AnimationCurve.h"
#include "velakit/actions/Action.h"
#include "velakit/camera/CameraEnums.h"

namespace Vela {

class ActionCameraShake : public Action {
public:
    float intensity = 1;
    /// A `Float` parameter that replaces `intensity`.
    int32_t intensityParameterID = -1;
    /// Seconds of game time.
    float duration = 1;
    /// A `Float` parameter that replaces `duration`.
    int32_t durationParameterID = -1;
    CameraShakeEffect cameraShakeEffect = CameraShakeEffect::Translate;
    /// How the intensity falls over the shake (0..1 across it); without keys, linearly.
    Engine::AnimationCurve shakeCurve;
    bool willWait = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Camera; }
    std::string_view Title() const override { return "Shake"; }
    std::string_view Description() const override {
        return "Causes the camera to shake, giving an earthquake screen effect. The shake "
               "intensity and duration can be set.";
    }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;

private:
    float runtimeIntensity_ = 0;
    float runtimeDuration_ = 0;
};

}  // namespace Vela
