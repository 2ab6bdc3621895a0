#pragma once
// A mesh uploaded to the device: what the GL passes need to draw it.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/backends/gl/GlApi.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Matrix4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelData.h"

namespace Engine {

struct GlMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    /// 0 for a mesh uploaded without tangents.
    GLuint tangentBuffer = 0;
    GLsizei indexCount = 0;
    /// The farthest vertex from the mesh's origin, for culling.
    float radius = 0.0f;
};

/// How a part of a model is drawn; the built-in meshes draw with the renderer's own colour and
/// texture instead.
struct GlMaterial {
    GLuint texture = 0;
    /// Tangent-space normals, stored linear; 0: the mesh's own normals.
    GLuint normalTexture = 0;
    /// Multiplies `emission`; 0: none.
    GLuint emissionTexture = 0;
    /// As authored (sRGB); multiplied by the renderer's colour.
    Color baseColor = Color::White();
    /// Linear light.
    Color emission = Color::Black();
    AlphaMode alphaMode = AlphaMode::Opaque;
    float alphaCutoff = 0.5f;
    bool twoSided = false;
};

/// One mesh draw that casts a shadow this frame.
struct GlCaster {
    const GlMesh* mesh = nullptr;
    Matrix4 model;
    Vector3 centre;
    float radius = 0.0f;
    /// A cutout's holes let light through: where the texture's alpha times `alpha` is below
    /// `alphaCutoff` nothing is cast. A negative cutoff casts the whole mesh.
    float alphaCutoff = -1.0f;
    float alpha = 1.0f;
    GLuint texture = 0;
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
