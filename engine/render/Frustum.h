#pragma once
// The six planes of a camera's view volume, for skipping what it cannot see.

#include <array>

#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Matrix4.h"

namespace Engine {

class Frustum {
public:
    /// The volume a view-projection matrix maps into the clip cube.
    static Frustum FromViewProjection(const Matrix4& viewProjection);

    /// Whether any part of the sphere may be inside. Spheres near a corner can pass while
    /// outside: the test is conservative, never the other way.
    bool MayContainSphere(const Vector3& centre, float radius) const;

private:
    /// Each plane as (normal, distance), the normal of unit length pointing inward.
    std::array<Vector4, 6> planes_{};
};

}  // namespace Engine
