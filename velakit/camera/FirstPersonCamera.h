#pragma once
// The player's eyes: a game camera on a child of the player's object. It pitches up and down
// within limits (the player's body turns for the yaw), bobs while the player walks and zooms
// with the scroll wheel.

#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "velakit/camera/CameraEnums.h"
#include "velakit/camera/FloatLerp.h"
#include "velakit/camera/_Camera.h"

namespace Vela {

class Player;

class FirstPersonCamera final : public _Camera {
public:
    /// Degrees of turn per unit of input, across and up.
    Engine::Vector2 sensitivity{15.0f, 15.0f};
    /// Pitch limits in degrees (negative looks up).
    float minY = -60.0f;
    float maxY = 60.0f;
    bool allowMouseWheelZooming = false;
    /// Field-of-view limits of the zoom, in degrees.
    float minimumZoom = 13.0f;
    float maximumZoom = 65.0f;
    bool headBob = true;
    FirstPersonHeadBobMethod headBobMethod = FirstPersonHeadBobMethod::BuiltIn;
    float builtInSpeedFactor = 1.0f;
    float bobbingAmount = 0.2f;
    std::string headBobSpeedParameter;
    std::string headBobSpeedSideParameter;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    void _Update() override;

    /// Aims the pitch at `angle` (clamped to the limits), at once when `isInstant`.
    void SetPitch(float angle, bool isInstant = false);
    /// Turns the pitch by `sensitivity.y` x `delta`, within the limits.
    void IncreasePitch(float delta);
    float GetPitch() const { return actualTilt_; }
    float GetTargetPitch() const { return targetTilt_; }
    /// The local height the bob moves around.
    float BaseHeight() const { return height_; }

protected:
    void OnCreate() override;

private:
    void UpdateTilt();
    void UpdateHeadBob();
    void UpdateZoom();
    float PlayerMoveSpeed();

    float actualTilt_ = 0;
    float targetTilt_ = 0;
    float bobTimer_ = 0;
    float height_ = 0;
    float deltaHeight_ = 0;
    Engine::Ref<Player> player_;
    FloatLerp tiltLerp_;
    Engine::Vector3 lastPlayerPosition_;
    bool hasLastPlayerPosition_ = false;
};

}  // namespace Vela
