#pragma once
// A mesh uploaded to the device: what the GL passes need to draw it.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/backends/gl/GlApi.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

struct GlMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    /// The farthest vertex from the mesh's origin, for culling.
    float radius = 0.0f;
};

/// The slot of a primitive's mesh; an unknown value draws the cube, as MeshData does.
inline uint32_t GlMeshIndex(MeshPrimitive primitive) {
    const auto index = static_cast<uint32_t>(primitive);
    return index < static_cast<uint32_t>(kMeshPrimitiveCount) ? index : 0;
}

/// The radius of a sphere round the mesh drawn at `scale`.
inline float BoundingRadius(const GlMesh& mesh, const Vector3& scale) {
    return mesh.radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

}  // namespace Engine
