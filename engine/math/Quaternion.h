#pragma once
// Rotations as unit quaternions, and the engine's one Euler-angle convention.
//
// Convention, used by every rotation in the engine:
//  - Coordinates are left-handed: x right, y up, z forward.
//  - Angles are in degrees.
//  - A positive angle turns clockwise when you look along the axis from its positive end toward
//    the origin. So +90 about Up takes Forward to Right, +90 about Right takes Up to Forward
//    (positive pitch looks down), and +90 about Forward takes Right to Up.
//  - Euler(x, y, z) turns about z first, then about x, then about y, all about the fixed axes:
//    Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
//  - EulerAngles() reads each angle back in [0, 360) and round-trips Euler for x in (-90, 90)
//    (mod 360), e.g. Euler(-40, 0, 0).EulerAngles() == (320, 0, 0). At the poles (x = 90 or
//    270) only the difference (x = 90) or sum (x = 270) of y and z is defined; it is read back
//    entirely as y, with z = 0.
//
// `a * b` applies b first, then a (b in a's frame), and `q * v` rotates the vector v.

#include "engine/math/Vector3.h"

namespace Engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    /// Defaults to 1 so that `Quaternion{}` is the identity rather than a degenerate zero.
    float w = 1.0f;

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Rotation by `degrees` about `axis` (any length); identity for a zero axis.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    /// Rotation from Euler degrees: z first, then x, then y (see the top of this file).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees) {
        return Euler(degrees.x, degrees.y, degrees.z);
    }
    /// Euler degrees of this rotation, each in [0, 360) (see the top of this file).
    Vector3 EulerAngles() const;

    /// Unit length; a zero quaternion gives the identity.
    Quaternion Normalized() const;
    /// The opposite rotation; a zero quaternion gives the identity.
    Quaternion Inverse() const;
    static Quaternion Inverse(const Quaternion& q) { return q.Inverse(); }

    /// Exact comparison of components; use Approximately to compare rotations.
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Angle of the rotation taking a to b, in degrees [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    /// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised linear interpolation along the shorter arc (cheaper, uneven speed); t clamped.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Turns `from` toward `to` by at most `maxDegrees`, never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    /// Rotation whose Forward is `forward` and whose Up is as close to `up` as possible.
    /// A zero `forward` gives the identity; an `up` parallel to `forward` is ignored.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    /// Shortest rotation taking direction `from` to direction `to`; identity if either is zero.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
};

/// Composition: applies b first, then a.
Quaternion operator*(const Quaternion& a, const Quaternion& b);
/// Rotates a vector.
Vector3 operator*(const Quaternion& q, const Vector3& v);

/// Whether a and b are the same rotation (q and -q included): |Dot| approximately 1 under the
/// Mathf rule, which holds up to about 0.16 degrees apart.
bool Approximately(const Quaternion& a, const Quaternion& b);

namespace Mathf {
using Engine::Approximately;
}

}  // namespace Engine
