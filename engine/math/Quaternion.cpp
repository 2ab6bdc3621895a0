/*
 * Builds rotations from an axis, Euler angles or directions, reads them back as angles, and blends
 * and applies them. The trigonometry runs on double copies of the inputs, and ToFloat or
 * NormalizedFrom narrows the result at the end. Angle and the interpolators normalise both inputs
 * and flip one when the dot product is negative, because q and -q are the same rotation. The two
 * operator* work directly in float; the composing one does not renormalise, so long chains of
 * products drift from unit length until Normalized is called.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kDegToRadD = kPiD / 180.0;
constexpr double kRadToDegD = 180.0 / kPiD;

// Intermediate results in double: float error would otherwise show in the read-back angles.
struct QuatD {
    double x, y, z, w;
};

QuatD ToDouble(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}

// Narrows only and does not renormalise, so a caller that needs a unit result must pass unit
// values.
Quaternion ToFloat(const QuatD& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}

Quaternion NormalizedFrom(const QuatD& q) {
    const double length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Written as a negated test so that a NaN length also gives the identity; `length <= 0.0`
    // would let NaN through.
    if (!(length > 0.0)) {
        return Quaternion::Identity();
    }
    return ToFloat({q.x / length, q.y / length, q.z / length, q.w / length});
}

struct Vec3D {
    double x, y, z;
};

Vec3D ToDouble(const Vector3& v) {
    return {v.x, v.y, v.z};
}

double Dot3(const Vec3D& a, const Vec3D& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3D Cross(const Vec3D& a, const Vec3D& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Length(const Vec3D& v) {
    return std::sqrt(Dot3(v, v));
}

/// False for a zero (or non-finite) vector.
bool Normalize(Vec3D& v) {
    const double length = Length(v);
    // On failure v is left as it was, so callers must check the result before using v as a
    // direction.
    if (!(length > 0.0) || !std::isfinite(length)) {
        return false;
    }
    v = {v.x / length, v.y / length, v.z / length};
    return true;
}

/// Quaternion of the rotation matrix whose columns are the images of Right, Up and Forward.
Quaternion FromBasis(const Vec3D& right, const Vec3D& up, const Vec3D& forward) {
    // The columns must be unit length, mutually perpendicular and ordered so that right x up ==
    // forward; a mirrored or scaled basis is not a rotation and would give a wrong quaternion.
    const double m00 = right.x, m10 = right.y, m20 = right.z;
    const double m01 = up.x, m11 = up.y, m21 = up.z;
    const double m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const double trace = m00 + m11 + m22;
    QuatD q{};
    // Divide by the largest of the four candidates, so the square root never nears zero.
    if (trace > 0.0) {
        // For a rotation matrix trace + 1 equals 4w², so s is 4w and the off-diagonal differences,
        // such as m21 - m12 = 4wx, divide down to x, y and z. The identity has trace 3, so s = 4
        // and w = 1.
        const double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        // Here s is 4y. Half a turn about Up has diagonal (-1, 1, -1) and trace -1, so it lands
        // here with s = 4 and gives (0, 1, 0, 0).
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    return NormalizedFrom(q);
}

/// Degrees wrapped into [0, 360). Rounding noise just below 360 reads as 0.
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input, so -40 stays -40 here and becomes 320 below.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    if (wrapped >= 360.0 - 1e-4) {
        wrapped = 0.0;
    }
    return static_cast<float>(wrapped + 0.0);  // + 0.0 turns -0 into 0
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vec3D a = ToDouble(axis);
    if (!Normalize(a)) {
        return Identity();
    }
    // A quaternion stores the sine and cosine of half the angle: 90 degrees about Up becomes (0,
    // 0.7071, 0, 0.7071).
    const double half = degrees * kDegToRadD * 0.5;
    const double s = std::sin(half);
    return ToFloat({a.x * s, a.y * s, a.z * s, std::cos(half)});
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    const double hx = x * kDegToRadD * 0.5, hy = y * kDegToRadD * 0.5, hz = z * kDegToRadD * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz, expanded.
    return ToFloat({cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
                    cy * cx * sz - sy * sx * cz, cy * cx * cz + sy * sx * sz});
}

Vector3 Quaternion::EulerAngles() const {
    // The matrix formulas below hold only for a unit quaternion.
    const Quaternion n = Normalized();
    const double x = n.x, y = n.y, z = n.z, w = n.w;
    // Entries of the rotation matrix R = Ry(yaw) * Rx(pitch) * Rz(roll), where
    // R[1][2] = -sin(pitch), R[0][2] / R[2][2] = tan(yaw) and R[1][0] / R[1][1] = tan(roll).
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);

    // m10 and m11 are cos(pitch) times the sine and cosine of roll, so this is |cos(pitch)|. As it
    // is never negative, pitch is read within -90 to 90, and Euler(100, 0, 0) comes back as the
    // equal rotation (80, 180, 180).
    const double cosPitch = std::hypot(m10, m11);
    double pitch, yaw, roll;
    if (cosPitch < 1e-5) {
        // Gimbal pole: yaw and roll turn about the same axis; give it all to yaw.
        pitch = m12 < 0.0 ? 90.0 : -90.0;
        // With roll taken as 0, m00 is cos(yaw) and m20 is -sin(yaw); m02 and m22 are useless here
        // because both carry the vanishing cos(pitch). Euler(90, 30, 10) reads back as (90, 20,
        // 0).
        yaw = std::atan2(-m20, m00) * kRadToDegD;
        roll = 0.0;
    } else {
        // atan2 accepts an m12 that rounding has pushed just past 1, where asin would return NaN.
        pitch = std::atan2(-m12, cosPitch) * kRadToDegD;
        yaw = std::atan2(m02, m22) * kRadToDegD;
        roll = std::atan2(m10, m11) * kRadToDegD;
    }
    return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

Quaternion Quaternion::Normalized() const {
    return NormalizedFrom(ToDouble(*this));
}

Quaternion Quaternion::Inverse() const {
    // Dividing the conjugate by the squared length, not the length, makes q * Inverse(q) the
    // identity for a q of other than unit length too: (0, 0, 0, 2) gives w = 2 / 4 = 0.5.
    const double sqrLength = double(x) * x + double(y) * y + double(z) * z + double(w) * w;
    if (!(sqrLength > 0.0)) {
        return Identity();
    }
    return ToFloat({-x / sqrLength, -y / sqrLength, -z / sqrLength, w / sqrLength});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const Quaternion na = a.Normalized();
    Quaternion nb = b.Normalized();
    // Without the flip, q and -q would read as 360 degrees apart instead of 0.
    if (Dot(na, nb) < 0.0f) {
        nb = {-nb.x, -nb.y, -nb.z, -nb.w};
    }
    // The 4D angle between the quaternions is half the rotation angle; the chord form stays
    // accurate for tiny angles where acos(dot) does not.
    const double dx = double(na.x) - nb.x, dy = double(na.y) - nb.y, dz = double(na.z) - nb.z,
                 dw = double(na.w) - nb.w;
    const double sx = double(na.x) + nb.x, sy = double(na.y) + nb.y, sz = double(na.z) + nb.z,
                 sw = double(na.w) + nb.w;
    const double apart = std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
    const double together = std::sqrt(sx * sx + sy * sy + sz * sz + sw * sw);
    // atan2 yields half the 4D angle, a quarter of the rotation angle, hence the 4. For rotations
    // 90 degrees apart the chords are about 0.765 and 1.848, atan2 gives 22.5 degrees and the
    // result is 90.
    return static_cast<float>(4.0 * std::atan2(apart, together) * kRadToDegD);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion na = a.Normalized();
    QuatD qa = ToDouble(na);
    QuatD qb = ToDouble(b.Normalized());
    double dot = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
    // Flipping b picks the shorter of the two arcs and keeps theta at or below 90 degrees, so
    // sinTheta cannot vanish at the far end.
    if (dot < 0.0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        dot = -dot;
    }
    double wa = 1.0 - t;
    double wb = t;
    // Nearly equal rotations: sin(theta) is too small to divide by, and lerp is exact enough.
    if (dot < 1.0 - 1e-9) {
        const double theta = std::acos(std::min(dot, 1.0));
        const double sinTheta = std::sin(theta);
        // The weights move at constant angular speed, and a t outside [0, 1] carries on along the
        // same arc. At t = 0.5 with theta = 45 degrees both are about 0.541.
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return NormalizedFrom({qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb,
                           qa.w * wa + qb.w * wb});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const QuatD qa = ToDouble(a.Normalized());
    QuatD qb = ToDouble(b.Normalized());
    if (qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w < 0.0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
    }
    // The blend cuts across the chord, so it must be renormalised and its speed varies: between
    // rotations 90 degrees apart, t = 0.25 turns about 21.6 degrees where Slerp turns 22.5.
    const double u = 1.0 - t;
    return NormalizedFrom(
        {qa.x * u + qb.x * t, qa.y * u + qb.y * t, qa.z * u + qb.z * t, qa.w * u + qb.w * t});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegrees) {
    const float angle = Angle(from, to);
    // Avoids dividing by zero below; `to` is returned as given, without normalising.
    if (angle == 0.0f) {
        return to;
    }
    // The step becomes a fraction of the arc: 30 degrees out of 120 is t = 0.25. The cap at 1
    // stops overshoot, while a negative maxDegrees gives a negative t and turns away from `to`.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vec3D f = ToDouble(forward);
    if (!Normalize(f)) {
        return Identity();
    }
    Vec3D upDirection = ToDouble(up);
    Vec3D right{};
    if (Normalize(upDirection)) {
        right = Cross(upDirection, f);
    }
    // The length is the sine of the angle between up and forward, and it is still zero if up could
    // not be normalised, so one test covers both cases.
    if (Length(right) < 1e-6) {
        // No usable up: turn the shortest way, which keeps the result continuous.
        return FromToRotation(Vector3::Forward(), forward);
    }
    Normalize(right);
    // f and right are perpendicular unit vectors, so their cross product is already a unit up,
    // tilted from the requested one as far as forward demands.
    return FromBasis(right, Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vec3D a = ToDouble(from);
    Vec3D b = ToDouble(to);
    if (!Normalize(a) || !Normalize(b)) {
        return Identity();
    }
    const double dot = Dot3(a, b);
    if (dot >= 1.0 - 1e-12) {
        return Identity();
    }
    if (dot <= -1.0 + 1e-12) {
        // Opposite: half a turn about some axis perpendicular to `from` (Up for Forward).
        Vec3D axis = Cross(a, {1.0, 0.0, 0.0});
        // A short cross product means `from` lies nearly along x, so y is used to get a
        // well-defined perpendicular.
        if (Length(axis) < 0.1) {
            axis = Cross(a, {0.0, 1.0, 0.0});
        }
        Normalize(axis);
        return ToFloat({axis.x, axis.y, axis.z, 0.0});
    }
    const Vec3D axis = Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), which is the half-angle
    // quaternion before scaling. Forward to Right gives (0, 1, 0, 1), normalised to 90 degrees
    // about Up. Both parts vanish for opposite directions, hence the separate branch above.
    return NormalizedFrom({axis.x, axis.y, axis.z, 1.0 + dot});
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Needs a unit q; otherwise the result is not a pure rotation of v.
Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v + w t + u x t with t = 2 (u x v): q v q* without building a matrix.
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

bool Approximately(const Quaternion& a, const Quaternion& b) {
    return Mathf::Approximately(std::fabs(Quaternion::Dot(a.Normalized(), b.Normalized())), 1.0f);
}

}  // namespace Engine
