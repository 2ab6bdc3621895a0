/*
 * Turns drag input into a scrolled camera position, one axis at a time. Each _Update reads the
 * drag and passes it with the axis settings through Step, which eases a stored speed and moves a
 * stored position; Place then writes the result out. SetPosition skips the easing but ends in the
 * same Place. The stored positions are relative to the transform position taken in OnCreate, so
 * that has to run before the first Place.
 */
#include "velakit/camera/GameCamera2DDrag.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"
#include "velakit/input/PlayerInput.h"

namespace Vela {
namespace {

// Within this distance of a limit the speed towards it falls off.
constexpr float kLimitSlowDistance = 5.0f;

}  // namespace

void GameCamera2DDrag::VisitFields(Engine::FieldVisitor& v) {
    _Camera::VisitFields(v);
    v.Field("xLock", xLock);
    v.Field("yLock", yLock);
    v.Field("xSpeed", xSpeed);
    v.Field("ySpeed", ySpeed);
    v.Field("xAcceleration", xAcceleration);
    v.Field("xDeceleration", xDeceleration);
    v.Field("yAcceleration", yAcceleration);
    v.Field("yDeceleration", yDeceleration);
    v.Field("invertX", invertX);
    v.Field("invertY", invertY);
    v.Field("minX", minX);
    v.Field("maxX", maxX);
    v.Field("minY", minY);
    v.Field("maxY", maxY);
    v.Field("xOffset", xOffset);
    v.Field("yOffset", yOffset);
}

void GameCamera2DDrag::OnCreate() {
    _Camera::OnCreate();
    isDragControlled = true;
    targetIsPlayer = false;
    // Place adds the scroll to this fixed point rather than to the present transform, so offsets
    // do not pile up from frame to frame.
    originalPosition_ = Owner().transform.Position();
}

Engine::Vector2 GameCamera2DDrag::ReadInput() const {
    const StateHandler* handler = KickStarter::stateHandler();
    const PlayerInput* input = KickStarter::playerInput();
    if (input == nullptr || !IsActive() ||
        (handler != nullptr && handler->gameState() != GameState::Normal) ||
        input->GetDragState() != DragState::_Camera) {
        // Zero input does not freeze the camera: Step takes it as a released drag and lets the
        // speed die away.
        return {};
    }
    return input->GetDragVector();
}

void GameCamera2DDrag::Step(const Axis& axis, float input, float& delta, float& position) {
    if (axis.lock == RotationLock::Locked) {
        return;
    }
    // The easing factors are clamped to 1: a long frame reaches the aimed speed, never beyond it.
    const float dt = Engine::Time::DeltaTime();
    if (input == 0.0f) {
        delta = Engine::Mathf::Lerp(delta, 0.0f, axis.deceleration * dt);
    } else {
        // An input of -200 with speed 5 aims at -1. The sign comes from the input alone, so a
        // negative speed does not reverse the axis; only invert does.
        const float aim = std::copysign(std::abs(input) / 1000.0f * axis.speed, input);
        delta = Engine::Mathf::Lerp(delta, aim, axis.acceleration * dt * std::abs(input));
    }
    const auto moveOf = [&axis](float d) { return (axis.invert ? d : -d) / 100.0f; };
    if (axis.lock == RotationLock::Limited) {
        const float move = moveOf(delta);
        // With max 10 and position 8, moving up leaves a room of 2, so the speed is scaled by 2 /
        // 5 = 0.4. Past the limit the room is negative and counts as 0.
        const float room = move > 0.0f ? axis.max - position : position - axis.min;
        if (move != 0.0f && room < kLimitSlowDistance) {
            delta *= std::max(room, 0.0f) / kLimitSlowDistance;
        }
    }
    position += moveOf(delta);
    if (axis.lock == RotationLock::Limited) {
        // std::clamp needs ordered bounds, so limits entered the wrong way round are sorted first.
        position = std::clamp(position, std::min(axis.min, axis.max), std::max(axis.min, axis.max));
    }
}

void GameCamera2DDrag::_Update() {
    const Engine::Vector2 input = ReadInput();
    Step({xLock, xSpeed, xAcceleration, xDeceleration, invertX, minX, maxX}, input.x, deltaX_,
         xPos_);
    Step({yLock, ySpeed, yAcceleration, yDeceleration, invertY, minY, maxY}, input.y, deltaY_,
         yPos_);
    Place();
}

void GameCamera2DDrag::SetPosition(const Engine::Vector2& position) {
    xPos_ = xLock == RotationLock::Limited ? std::clamp(position.x, minX, std::max(minX, maxX))
                                           : position.x;
    yPos_ = yLock == RotationLock::Limited ? std::clamp(position.y, minY, std::max(minY, maxY))
                                           : position.y;
    Place();
}

void GameCamera2DDrag::Place() {
    perspectiveOffset_ = {xPos_ + xOffset, yPos_ + yOffset};
    // A 2D perspective camera shifts its vanishing point instead (the main camera reads the
    // offset); every other camera moves.
    const Engine::Camera* lens = GetEngineCamera();
    if (!(Is2D() && lens != nullptr && !lens->orthographic)) {
        Owner().transform.SetPosition(
            originalPosition_ + Engine::Vector3{perspectiveOffset_.x, perspectiveOffset_.y, 0});
    }
}

}  // namespace Vela
