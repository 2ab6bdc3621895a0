#include "engine/render/Frustum.h"

#include <cmath>

namespace Engine {

Frustum Frustum::FromViewProjection(const Matrix4& vp) {
    // A clip point is inside when -w <= x, y, z <= w: each bound is the last row plus or minus
    // one of the others.
    Frustum f;
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? 1.0f : -1.0f;
            Vector4 p{vp.At(3, 0) + sign * vp.At(axis, 0), vp.At(3, 1) + sign * vp.At(axis, 1),
                      vp.At(3, 2) + sign * vp.At(axis, 2), vp.At(3, 3) + sign * vp.At(axis, 3)};
            const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (length > 0.0f) {
                p = {p.x / length, p.y / length, p.z / length, p.w / length};
            }
            f.planes_[static_cast<size_t>(axis * 2 + side)] = p;
        }
    }
    return f;
}

bool Frustum::MayContainSphere(const Vector3& centre, float radius) const {
    for (const Vector4& p : planes_) {
        if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) {
            return false;
        }
    }
    return true;
}

}  // namespace Engine
