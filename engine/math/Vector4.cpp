/*
 * Implements the Vector4 operations that need a square root or an arc tangent, plus the tolerant
 * comparison. Lengths come from one helper that sums squares in double and is narrowed to float
 * only at the end. Normalising, distance and angle use it directly, while moving and clamping
 * reach it through Magnitude.
 */
#include "engine/math/Vector4.h"

#include <cmath>

namespace Engine {
namespace {

double Length(double x, double y, double z, double w) {
    return std::sqrt(x * x + y * y + z * z + w * w);
}

}  // namespace

float Vector4::Magnitude() const {
    return static_cast<float>(Length(x, y, z, w));
}

Vector4 Vector4::Normalized() const {
    const double length = Length(x, y, z, w);
    // Written as a negated test so that a NaN length also lands here and gives the zero vector.
    if (!(length > 0.0)) {
        return Zero();
    }
    return {static_cast<float>(x / length), static_cast<float>(y / length),
            static_cast<float>(z / length), static_cast<float>(w / length)};
}

float Vector4::Distance(const Vector4& a, const Vector4& b) {
    return static_cast<float>(
        Length(double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z, double(a.w) - b.w));
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistance) {
    const Vector4 delta = target - current;
    const float distance = delta.Magnitude();
    // The zero test matters when `maxDistance` is negative: the first test then fails at distance
    // 0 and the division below would be by zero. Otherwise a negative value steps away from the
    // target: -1 at distance 4 gives a factor of -0.25.
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + delta * (maxDistance / distance);
}

Vector4 Vector4::ClampMagnitude(const Vector4& v, float maxLength) {
    const float length = v.Magnitude();
    // A negative limit counts as 0; its ratio would otherwise flip the vector. With the limit at 0
    // or more, the division below runs only for a length above 0.
    if (maxLength < 0.0f) {
        maxLength = 0.0f;
    }
    return length > maxLength ? v * (maxLength / length) : v;
}

float Vector4::Angle(const Vector4& a, const Vector4& b) {
    const Vector4 ua = a.Normalized();
    const Vector4 ub = b.Normalized();
    // Without this, a zero vector against a unit one would give 90 degrees, as both chords would
    // be 1 long.
    if (ua == Zero() || ub == Zero()) {
        return 0.0f;
    }
    // Twice the half-angle from the chord lengths: accurate at 0 and 180, unlike acos(dot).
    const double apart =
        Length(double(ua.x) - ub.x, double(ua.y) - ub.y, double(ua.z) - ub.z, double(ua.w) - ub.w);
    // For perpendicular vectors both chords are sqrt(2), so atan2 gives 45 degrees, doubled to 90.
    const double together =
        Length(double(ua.x) + ub.x, double(ua.y) + ub.y, double(ua.z) + ub.z, double(ua.w) + ub.w);
    return static_cast<float>(2.0 * std::atan2(apart, together) * (180.0 / 3.14159265358979323846));
}

bool Approximately(const Vector4& a, const Vector4& b) {
    return Mathf::Approximately(a.x, b.x) && Mathf::Approximately(a.y, b.y) &&
           Mathf::Approximately(a.z, b.z) && Mathf::Approximately(a.w, b.w);
}

}  // namespace Engine
