#pragma once
// Fades the screen in or out through the main camera, optionally to a texture of its own and
// waiting for the fade to finish.

#include <cstdint>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "velakit/actions/Action.h"
#include "velakit/camera/CameraEnums.h"

namespace Vela {

class ActionFade : public Action {
public:
    FadeType fadeType = FadeType::fadeIn;
    bool isInstant = false;
    /// Seconds the fade takes.
    float fadeSpeed = 0.5f;
    /// A `Float` parameter that replaces `fadeSpeed`.
    int32_t parameterID = -1;
    bool willWait = true;
    /// Fade out to `tempTexture` (a content path) instead of the camera's fade texture.
    bool setTexture = false;
    std::string tempTexture;
    /// Start from fully clear (out) or fully covered (in) instead of where the fade stands.
    bool forceCompleteTransition = true;
    CameraFadePauseBehaviour cameraFadePauseBehaviour = CameraFadePauseBehaviour::Cancel;
    Engine::AnimationCurve fadeCurve;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Camera; }
    std::string_view Title() const override { return "Fade"; }
    std::string_view Description() const override {
        return "Fades the camera in or out. The fade speed can be adjusted, as can the overlay "
               "texture - this is black by default.";
    }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;

private:
    void StartFade(float duration) const;

    float runtimeSpeed_ = 0;
};

}  // namespace Vela
