/*
 * Runs three independent steps per update: tilt, head bob and zoom. Pitch is held as a target and
 * an actual angle; the setters change these fields, and only UpdateTilt writes them to the
 * transform. The bob measures the player's speed from the change in position between updates and
 * offsets the local height captured at creation.
 */
#include "velakit/camera/FirstPersonCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/content/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "velakit/characters/Player.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"
#include "velakit/input/PlayerInput.h"

namespace Vela {
namespace {

// Characters turn in degrees per second, which is no smoothing speed; pitch eases at the
// framework's usual turning pace.
constexpr float kTiltSpeed = 7.0f;
constexpr float kZoomStep = 3.0f;

}  // namespace

void FirstPersonCamera::VisitFields(Engine::FieldVisitor& v) {
    _Camera::VisitFields(v);
    v.Field("sensitivity", sensitivity);
    v.Field("minY", minY);
    v.Field("maxY", maxY);
    v.Field("allowMouseWheelZooming", allowMouseWheelZooming);
    v.Field("minimumZoom", minimumZoom);
    v.Field("maximumZoom", maximumZoom);
    v.Field("headBob", headBob);
    v.Field("headBobMethod", headBobMethod);
    v.Field("builtInSpeedFactor", builtInSpeedFactor);
    v.Field("bobbingAmount", bobbingAmount);
    v.Field("headBobSpeedParameter", headBobSpeedParameter);
    v.Field("headBobSpeedSideParameter", headBobSpeedSideParameter);
}

void FirstPersonCamera::OnCreate() {
    _Camera::OnCreate();
    // The bob is added to this stored height, not to the current one, so offsets cannot pile up
    // from frame to frame.
    height_ = Owner().transform.LocalPosition().y;
    player_ = Owner().GetComponentInParent<Player>();
}

void FirstPersonCamera::_Update() {
    UpdateTilt();
    if (headBob) {
        UpdateHeadBob();
    }
    UpdateZoom();
}

void FirstPersonCamera::SetPitch(float angle, bool isInstant) {
    // The target stays inside the limits too: a target past a limit would pull the view back
    // towards it long after the player stopped looking that way.
    targetTilt_ = std::clamp(angle, minY, maxY);
    // With both angles equal, UpdateTilt skips the easing and the jump shows at its next run.
    if (isInstant) {
        actualTilt_ = targetTilt_;
        tiltLerp_.Reset();
    }
}

void FirstPersonCamera::IncreasePitch(float delta) {
    // Both angles take the same turn, so input acts without easing while a remaining gap still
    // closes smoothly. Sensitivity 15 and delta 0.1 turn by 1.5 degrees; a target of 59 then stops
    // at a maxY of 60.
    const float turn = sensitivity.y * delta;
    targetTilt_ = std::clamp(targetTilt_ + turn, minY, maxY);
    actualTilt_ = std::clamp(actualTilt_ + turn, minY, maxY);
}

void FirstPersonCamera::UpdateTilt() {
    if (actualTilt_ != targetTilt_) {
        actualTilt_ = tiltLerp_.Update(actualTilt_, targetTilt_, kTiltSpeed);
    }
    // std::clamp requires minY not to exceed maxY. Clamping here, outside the easing branch, also
    // applies limits changed while the view was at rest.
    actualTilt_ = std::clamp(actualTilt_, minY, maxY);
    const Engine::Vector3 angles = Owner().transform.LocalEulerAngles();
    Owner().transform.SetLocalEulerAngles({actualTilt_, angles.y, angles.z});
}

float FirstPersonCamera::PlayerMoveSpeed() {
    const Player* player = player_.Get();
    const float dt = Engine::Time::DeltaTime();
    if (player == nullptr) {
        // Forgetting the position keeps a player found later from being measured against an old
        // spot.
        hasLastPlayerPosition_ = false;
        return 0.0f;
    }
    const Engine::Vector3 position = player->Owner().transform.Position();
    float speed = 0.0f;
    if (hasLastPlayerPosition_ && dt > 0.0f) {
        const Engine::Vector3 moved = position - lastPlayerPosition_;
        // Height is left out, so falling or riding a lift does not count as walking. Moving 0.05
        // units in 0.02 seconds gives a speed of 2.5.
        speed = std::sqrt(moved.x * moved.x + moved.z * moved.z) / dt;
    }
    lastPlayerPosition_ = position;
    hasLastPlayerPosition_ = true;
    return speed;
}

void FirstPersonCamera::UpdateHeadBob() {
    // Measured before the method check so the stored position stays current under every method.
    // Call it once per update, since a second call would see no movement.
    const float moveSpeed = PlayerMoveSpeed();
    if (headBobMethod != FirstPersonHeadBobMethod::BuiltIn) {
        // Animated and scripted bobs belong to the game's own animation.
        return;
    }
    constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
    // Only the amplitude is capped at speed 1; the timer uses the full speed. At 2.5 with factor 1
    // the phase advances 12.5 radians per second, about half a second per cycle. At speed 0 the
    // offset is zero.
    const float bobSpeed = std::clamp(moveSpeed, 0.0f, 1.0f);
    deltaHeight_ = std::sin(bobTimer_) * bobSpeed * bobbingAmount;
    bobTimer_ += builtInSpeedFactor * moveSpeed * Engine::Time::DeltaTime() * 5.0f;
    // Must precede fmod, which turns infinity into NaN, and a NaN timer would never recover.
    if (!std::isfinite(bobTimer_)) {
        bobTimer_ = 0.0f;
    }
    bobTimer_ = std::fmod(bobTimer_, twoPi);
    Engine::Vector3 local = Owner().transform.LocalPosition();
    local.y = height_ + deltaHeight_;
    Owner().transform.SetLocalPosition(local);
}

void FirstPersonCamera::UpdateZoom() {
    Engine::Camera* lens = GetEngineCamera();
    const StateHandler* handler = KickStarter::stateHandler();
    const PlayerInput* input = KickStarter::playerInput();
    // A missing state handler does not block zooming, but any state other than Normal does.
    if (!allowMouseWheelZooming || lens == nullptr || input == nullptr ||
        (handler != nullptr && handler->gameState() != GameState::Normal)) {
        return;
    }
    const float scroll = input->InputGetAxis("Mouse ScrollWheel");
    if (scroll > 0.0f) {
        // A narrower field of view zooms in: from 14 a step would give 11, so it stops at a
        // minimumZoom of 13.
        lens->fieldOfView = std::max(lens->fieldOfView - kZoomStep, minimumZoom);
    } else if (scroll < 0.0f) {
        lens->fieldOfView = std::min(lens->fieldOfView + kZoomStep, maximumZoom);
    }
}

}  // namespace Vela
