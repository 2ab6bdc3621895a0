/*
 * Holds the 2D vector operations that need a square root or an arctangent. Lengths go through one
 * double-precision helper and are narrowed to float on return, and the zero vector is handled
 * explicitly wherever a length would be a divisor.
 */
#include "engine/math/Vector2.h"

#include <cmath>

namespace Engine {
namespace {

double Length(double x, double y) {
    return std::sqrt(x * x + y * y);
}

}  // namespace

float Vector2::Magnitude() const {
    return static_cast<float>(Length(x, y));
}

Vector2 Vector2::Normalized() const {
    const double length = Length(x, y);
    if (!(length > 0.0)) {
        return Zero();
    }
    return {static_cast<float>(x / length), static_cast<float>(y / length)};
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return static_cast<float>(Length(double(a.x) - b.x, double(a.y) - b.y));
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistance) {
    const Vector2 delta = target - current;
    const float distance = delta.Magnitude();
    // The zero test matters when maxDistance is negative, where the first test fails and the
    // division below would be by zero.
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + delta * (maxDistance / distance);
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    const float length = v.Magnitude();
    if (maxLength < 0.0f) {
        maxLength = 0.0f;
    }
    // (3, 4) limited to 2 has length 5 and is scaled by 0.4 to (1.2, 1.6).
    return length > maxLength ? v * (maxLength / length) : v;
}

float Vector2::Angle(const Vector2& a, const Vector2& b) {
    const Vector2 ua = a.Normalized();
    const Vector2 ub = b.Normalized();
    // Normalized returns exactly Zero() for a vector without direction, so exact comparison is
    // enough.
    if (ua == Zero() || ub == Zero()) {
        return 0.0f;
    }
    // Twice the half-angle from the chord lengths: accurate at 0 and 180, unlike acos(dot).
    const double apart = Length(double(ua.x) - ub.x, double(ua.y) - ub.y);
    const double together = Length(double(ua.x) + ub.x, double(ua.y) + ub.y);
    return static_cast<float>(2.0 * std::atan2(apart, together) * (180.0 / 3.14159265358979323846));
}

bool Approximately(const Vector2& a, const Vector2& b) {
    return Mathf::Approximately(a.x, b.x) && Mathf::Approximately(a.y, b.y);
}

}  // namespace Engine
