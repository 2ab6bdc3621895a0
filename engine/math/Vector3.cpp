/*
 * Holds the 3D vector operations that need a square root, an arctangent or a guarded division.
 * Magnitude, Normalized, Distance and Angle share the double-precision Length helper, while
 * MoveTowards and ClampMagnitude build on Magnitude and finish in float.
 */
#include "engine/math/Vector3.h"

#include <cmath>

namespace Engine {
namespace {

double Length(double x, double y, double z) {
    return std::sqrt(x * x + y * y + z * z);
}

}  // namespace

float Vector3::Magnitude() const {
    return static_cast<float>(Length(x, y, z));
}

Vector3 Vector3::Normalized() const {
    const double length = Length(x, y, z);
    // The negated test also sends a NaN length to Zero().
    if (!(length > 0.0)) {
        return Zero();
    }
    return {static_cast<float>(x / length), static_cast<float>(y / length),
            static_cast<float>(z / length)};
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return static_cast<float>(Length(double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = delta.Magnitude();
    // Returning the target itself makes arrival exact, so callers can compare with == to see that
    // a move has finished.
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + delta * (maxDistance / distance);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float length = v.Magnitude();
    // A negative limit would give a negative scale and reverse the vector; as 0 it shrinks the
    // vector to zero.
    if (maxLength < 0.0f) {
        maxLength = 0.0f;
    }
    return length > maxLength ? v * (maxLength / length) : v;
}

float Vector3::Angle(const Vector3& a, const Vector3& b) {
    const Vector3 ua = a.Normalized();
    const Vector3 ub = b.Normalized();
    if (ua == Zero() || ub == Zero()) {
        return 0.0f;
    }
    // Twice the half-angle from the chord lengths: accurate at 0 and 180, unlike acos(dot).
    const double apart = Length(double(ua.x) - ub.x, double(ua.y) - ub.y, double(ua.z) - ub.z);
    const double together = Length(double(ua.x) + ub.x, double(ua.y) + ub.y, double(ua.z) + ub.z);
    // Right and Up have both chords equal to the square root of 2, so atan2 gives 45 degrees,
    // doubled to 90.
    return static_cast<float>(2.0 * std::atan2(apart, together) * (180.0 / 3.14159265358979323846));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const double sqrLength = double(onNormal.x) * onNormal.x + double(onNormal.y) * onNormal.y +
                             double(onNormal.z) * onNormal.z;
    if (!(sqrLength > 0.0)) {
        return Zero();
    }
    const double dot =
        double(v.x) * onNormal.x + double(v.y) * onNormal.y + double(v.z) * onNormal.z;
    // Dividing by the squared length lets onNormal have any length. For v = (3, 4, 0) and onNormal
    // = (0, 2, 0), k is 8 / 4 = 2 and the result is (0, 4, 0).
    const double k = dot / sqrLength;
    return {static_cast<float>(onNormal.x * k), static_cast<float>(onNormal.y * k),
            static_cast<float>(onNormal.z * k)};
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // A zero planeNormal projects to zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

bool Approximately(const Vector3& a, const Vector3& b) {
    return Mathf::Approximately(a.x, b.x) && Mathf::Approximately(a.y, b.y) &&
           Mathf::Approximately(a.z, b.z);
}

}  // namespace Engine
