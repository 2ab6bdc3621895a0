/*
 * Builds the renderer's transforms and applies, combines and inverts them. The builders start from
 * the default identity and write only the cells that differ. The scaled and inverse-rigid forms
 * start from the rotation builder, and point transforms go through the vector product, which
 * supplies the w they divide by.
 */
#include "engine/render/Matrix4.h"

#include <cmath>

namespace Engine {

Matrix4 Matrix4::Translation(const Vector3& t) {
    Matrix4 r;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

// The formula holds only for a unit quaternion, hence the normalising. Each column is where an
// axis ends up: y = w = 0.7071, a quarter turn about y, gives column 2 as (1, 0, 0), so +z turns
// to +x.
Matrix4 Matrix4::Rotation(const Quaternion& q) {
    const Quaternion n = q.Normalized();
    const float x = n.x, y = n.y, z = n.z, w = n.w;
    Matrix4 r;
    r.At(0, 0) = 1 - 2 * (y * y + z * z);
    r.At(0, 1) = 2 * (x * y - z * w);
    r.At(0, 2) = 2 * (x * z + y * w);
    r.At(1, 0) = 2 * (x * y + z * w);
    r.At(1, 1) = 1 - 2 * (x * x + z * z);
    r.At(1, 2) = 2 * (y * z - x * w);
    r.At(2, 0) = 2 * (x * z - y * w);
    r.At(2, 1) = 2 * (y * z + x * w);
    r.At(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

Matrix4 Matrix4::Scaling(const Vector3& s) {
    Matrix4 r;
    r.At(0, 0) = s.x;
    r.At(1, 1) = s.y;
    r.At(2, 2) = s.z;
    return r;
}

// Scaling the rotation's columns equals multiplying by a scale matrix on the right, without the
// full product. Scaling rows instead would stretch along the axes after the turn.
Matrix4 Matrix4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
    Matrix4 r = Rotation(q);
    for (int column = 0; column < 3; ++column) {
        const float k = column == 0 ? s.x : (column == 1 ? s.y : s.z);
        for (int row = 0; row < 3; ++row) {
            r.At(row, column) *= k;
        }
    }
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

// Each axis gets a scale and an offset that send its bounds to -1 and 1. With near 1 and far 11
// the depth scale is 0.2 and the offset -1.2, so z = 1 gives -1 and z = 11 gives 1. Opposite
// bounds must differ, as their difference is a divisor.
Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearClip,
                              float farClip) {
    Matrix4 r;
    r.At(0, 0) = 2.0f / (right - left);
    r.At(0, 3) = -(right + left) / (right - left);
    r.At(1, 1) = 2.0f / (top - bottom);
    r.At(1, 3) = -(top + bottom) / (top - bottom);
    r.At(2, 2) = 2.0f / (farClip - nearClip);
    r.At(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    return r;
}

Matrix4 Matrix4::Perspective(float fovY, float aspect, float nearClip, float farClip) {
    // Half the view angle sets the zoom: 90 degrees gives f = 1, so a point as high as it is deep
    // lands on the top edge.
    const float f = 1.0f / std::tan(fovY * Mathf::kDeg2Rad * 0.5f);
    const float range = farClip - nearClip;
    Matrix4 r;
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    // With near 1 and far 3 these two cells are 2 and -3: z = 1 gives (2 - 3) / 1 = -1 and z = 3
    // gives (6 - 3) / 3 = 1.
    r.At(2, 2) = (farClip + nearClip) / range;
    r.At(2, 3) = -2.0f * farClip * nearClip / range;
    // Copies view depth into w, so the later divide shrinks distant things. The identity's 1 in
    // the corner must be cleared, or w would be z + 1.
    r.At(3, 2) = 1.0f;
    r.At(3, 3) = 0.0f;
    return r;
}

Matrix4 Matrix4::InverseRigid(const Vector3& position, const Quaternion& rotation) {
    Matrix4 r = Rotation(rotation);
    // The inverse of a rotation is its transpose.
    for (int row = 0; row < 3; ++row) {
        // Starts past the diagonal so each pair is swapped once; visiting both halves would swap
        // them back.
        for (int column = row + 1; column < 3; ++column) {
            const float a = r.At(row, column);
            r.At(row, column) = r.At(column, row);
            r.At(column, row) = a;
        }
    }
    // Undoing the move after the turn means the position itself must be turned back before it is
    // negated. An unrotated frame at (0, 0, 5) gets the translation (0, 0, -5).
    const Vector3 t = r.MultiplyVector(position);
    r.At(0, 3) = -t.x;
    r.At(1, 3) = -t.y;
    r.At(2, 3) = -t.z;
    return r;
}

Matrix4 Matrix4::Inverse() const {
    // Cofactor expansion over 2x2 sub-determinants of the upper and lower row pairs.
    const float a00 = At(0, 0), a01 = At(0, 1), a02 = At(0, 2), a03 = At(0, 3);
    const float a10 = At(1, 0), a11 = At(1, 1), a12 = At(1, 2), a13 = At(1, 3);
    const float a20 = At(2, 0), a21 = At(2, 1), a22 = At(2, 2), a23 = At(2, 3);
    const float a30 = At(3, 0), a31 = At(3, 1), a32 = At(3, 2), a33 = At(3, 3);
    const float s0 = a00 * a11 - a10 * a01, s1 = a00 * a12 - a10 * a02;
    const float s2 = a00 * a13 - a10 * a03, s3 = a01 * a12 - a11 * a02;
    const float s4 = a01 * a13 - a11 * a03, s5 = a02 * a13 - a12 * a03;
    const float c5 = a22 * a33 - a32 * a23, c4 = a21 * a33 - a31 * a23;
    const float c3 = a21 * a32 - a31 * a22, c2 = a20 * a33 - a30 * a23;
    const float c1 = a20 * a32 - a30 * a22, c0 = a20 * a31 - a30 * a21;
    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Only an exact zero or a non-finite determinant counts as singular; a nearly singular matrix
    // still yields very large entries. Callers cannot tell this fallback from a real identity
    // inverse.
    if (det == 0.0f || !std::isfinite(det)) {
        return Identity();
    }
    const float k = 1.0f / det;
    Matrix4 r;
    // Columns 0 and 1 use the lower-row determinants, columns 2 and 3 the upper ones. For a
    // uniform scale of 2, det is 8 and this cell is 2 * 4 / 8 = 0.5.
    r.At(0, 0) = (a11 * c5 - a12 * c4 + a13 * c3) * k;
    r.At(0, 1) = (-a01 * c5 + a02 * c4 - a03 * c3) * k;
    r.At(0, 2) = (a31 * s5 - a32 * s4 + a33 * s3) * k;
    r.At(0, 3) = (-a21 * s5 + a22 * s4 - a23 * s3) * k;
    r.At(1, 0) = (-a10 * c5 + a12 * c2 - a13 * c1) * k;
    r.At(1, 1) = (a00 * c5 - a02 * c2 + a03 * c1) * k;
    r.At(1, 2) = (-a30 * s5 + a32 * s2 - a33 * s1) * k;
    r.At(1, 3) = (a20 * s5 - a22 * s2 + a23 * s1) * k;
    r.At(2, 0) = (a10 * c4 - a11 * c2 + a13 * c0) * k;
    r.At(2, 1) = (-a00 * c4 + a01 * c2 - a03 * c0) * k;
    r.At(2, 2) = (a30 * s4 - a31 * s2 + a33 * s0) * k;
    r.At(2, 3) = (-a20 * s4 + a21 * s2 - a23 * s0) * k;
    r.At(3, 0) = (-a10 * c3 + a11 * c1 - a12 * c0) * k;
    r.At(3, 1) = (a00 * c3 - a01 * c1 + a02 * c0) * k;
    r.At(3, 2) = (-a30 * s3 + a31 * s1 - a32 * s0) * k;
    r.At(3, 3) = (a20 * s3 - a21 * s1 + a22 * s0) * k;
    return r;
}

Vector4 Matrix4::operator*(const Vector4& v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z + At(0, 3) * v.w,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z + At(1, 3) * v.w,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z + At(2, 3) * v.w,
            At(3, 0) * v.x + At(3, 1) * v.y + At(3, 2) * v.z + At(3, 3) * v.w};
}

Vector3 Matrix4::MultiplyPoint(const Vector3& p) const {
    const Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
    if (r.w != 0.0f) {
        return {r.x / r.w, r.y / r.w, r.z / r.w};
    }
    return r.XYZ();
}

// Uses only the upper 3x3 cells, so scale still changes the length and the result is not
// normalised.
Vector3 Matrix4::MultiplyVector(const Vector3& v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    // The product is gathered apart from both operands, so assigning it back to one of them works.
    Matrix4 r;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.At(row, k) * b.At(k, column);
            }
            r.At(row, column) = sum;
        }
    }
    return r;
}

}  // namespace Engine
