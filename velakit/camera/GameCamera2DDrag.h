#pragma once
// A game camera scrolled by dragging the pointer: each axis speeds up while the drag goes on and
// slows down after it, optionally locked or kept between limits.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "velakit/camera/CameraEnums.h"
#include "velakit/camera/_Camera.h"

namespace Vela {

class GameCamera2DDrag final : public _Camera {
public:
    RotationLock xLock = RotationLock::Free;
    RotationLock yLock = RotationLock::Free;
    float xSpeed = 5.0f;
    float ySpeed = 5.0f;
    float xAcceleration = 5.0f;
    float xDeceleration = 5.0f;
    float yAcceleration = 5.0f;
    float yDeceleration = 5.0f;
    bool invertX = false;
    bool invertY = false;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    void _Update() override;
    bool Is2D() const override { return is2D; }
    Engine::Vector2 GetPerspectiveOffset() const override { return perspectiveOffset_; }

    /// Scrolls to (x, y) at once (limited axes stay within their limits).
    void SetPosition(const Engine::Vector2& position);
    Engine::Vector2 GetPosition() const { return {xPos_, yPos_}; }

protected:
    void OnCreate() override;

private:
    /// One axis: its speed eased towards the drag (or to rest), then its position moved.
    struct Axis {
        RotationLock lock;
        float speed, acceleration, deceleration;
        bool invert;
        float min, max;
    };
    static void Step(const Axis& axis, float input, float& delta, float& position);
    Engine::Vector2 ReadInput() const;
    void Place();

    float deltaX_ = 0;
    float deltaY_ = 0;
    float xPos_ = 0;
    float yPos_ = 0;
    Engine::Vector2 perspectiveOffset_;
    Engine::Vector3 originalPosition_;
};

}  // namespace Vela
