#pragma once
// A 4x4 float matrix for the renderer: model, view and projection transforms.
//
// Storage is column-major (`m[column * 4 + row]`), the order GL uniforms take. Points are column
// vectors, so `a * b` applies b first. Projections follow the engine's axes: left-handed, the
// camera looking along +z, depth mapped to the -1..1 clip range.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4 Identity() { return {}; }
    static Matrix4 Translation(const Vector3& t);
    static Matrix4 Rotation(const Quaternion& q);
    static Matrix4 Scaling(const Vector3& s);
    /// Translation * Rotation * Scaling: scale first, then rotate, then move.
    static Matrix4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s);
    /// Perspective projection; `fovY` is the vertical field of view in degrees.
    static Matrix4 Perspective(float fovY, float aspect, float nearClip, float farClip);
    /// Orthographic projection of the box from (left, bottom, nearClip) to (right, top, farClip).
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearClip,
                                float farClip);
    /// World-to-local of an unscaled frame at `position` turned by `rotation` (a view matrix).
    static Matrix4 InverseRigid(const Vector3& position, const Quaternion& rotation);

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }

    /// The general inverse; a singular matrix gives the identity.
    Matrix4 Inverse() const;
    Vector4 operator*(const Vector4& v) const;
    /// Transforms a point, dividing by w when w is not 0.
    Vector3 MultiplyPoint(const Vector3& p) const;
    /// Transforms a direction (no translation).
    Vector3 MultiplyVector(const Vector3& v) const;
};

Matrix4 operator*(const Matrix4& a, const Matrix4& b);

}  // namespace Engine
