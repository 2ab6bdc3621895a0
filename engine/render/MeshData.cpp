/*
 * Generates the primitive meshes and derives tangents for normal mapping. Shapes first append
 * vertices, then pass their indices to the triangle step, which reads the stored positions and
 * normals to settle the winding; vertices must therefore exist before their triangles. The
 * primitives leave the tangents empty. Computing them is a separate last step over finished
 * vertices and indices, and has to be repeated if either changes.
 */
#include "engine/render/MeshData.h"

#include <cmath>

namespace Engine {
namespace {

// These counts keep the meshes within 16-bit indices: the sphere has 17 * 33 = 561 vertices.
constexpr int kSphereStacks = 16;
constexpr int kSphereSlices = 32;
constexpr int kCylinderSlices = 32;

// The returned index is exact only while the mesh holds at most 65536 vertices.
uint16_t AddVertex(MeshData& mesh, const Vector3& p, const Vector3& n, const Vector2& uv) {
    mesh.vertices.push_back({p, n, uv});
    return static_cast<uint16_t>(mesh.vertices.size() - 1);
}

MeshData Cube() {
    MeshData mesh;
    const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    for (int axis = 0; axis < 3; ++axis) {
        // The up direction must not be parallel to the normal, or the cross product below would be
        // zero and the face would collapse. The top and bottom faces therefore use forward.
        const Vector3 up = axis == 1 ? Vector3::Forward() : Vector3::Up();
        for (float sign : {1.0f, -1.0f}) {
            const Vector3 normal = axes[axis] * sign;
            // Each face has its own four vertices, 24 in all, so normals stay flat and edges
            // sharp.
            mesh.AddQuad(normal * 0.5f, normal, Vector3::Cross(normal, up) * 0.5f, up * 0.5f);
        }
    }
    return mesh;
}

MeshData Sphere() {
    MeshData mesh;
    for (int stack = 0; stack <= kSphereStacks; ++stack) {
        const float v = static_cast<float>(stack) / kSphereStacks;
        // Runs from -90 degrees at the bottom pole to 90 at the top; stack 8 of 16 is the equator.
        const float latitude = (v - 0.5f) * Mathf::kPi;
        // The last column repeats the first column's positions with u = 1. Sharing them would run
        // the texture backwards from near 1 to 0 across the final slice.
        for (int slice = 0; slice <= kSphereSlices; ++slice) {
            const float u = static_cast<float>(slice) / kSphereSlices;
            const float longitude = u * 2.0f * Mathf::kPi;
            const Vector3 n{std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                            std::cos(latitude) * std::cos(longitude)};
            AddVertex(mesh, n * 0.5f, n, {u, v});
        }
    }
    constexpr int kRow = kSphereSlices + 1;
    for (int stack = 0; stack < kSphereStacks; ++stack) {
        for (int slice = 0; slice < kSphereSlices; ++slice) {
            // Corners of one grid cell: stack 1, slice 2 gives 35 and 36 on its lower row, 68 and
            // 69 on the row above.
            const auto i0 = static_cast<uint16_t>(stack * kRow + slice);
            const auto i1 = static_cast<uint16_t>(i0 + 1);
            const auto i2 = static_cast<uint16_t>(i0 + kRow);
            const auto i3 = static_cast<uint16_t>(i2 + 1);
            // The pole rows would give triangles without area.
            if (stack != 0) {
                mesh.AddTriangle(i0, i1, i3);
            }
            if (stack != kSphereStacks - 1) {
                mesh.AddTriangle(i0, i3, i2);
            }
        }
    }
    return mesh;
}

MeshData Cylinder() {
    MeshData mesh;
    constexpr float kRadius = 0.5f;
    constexpr float kHalfHeight = 1.0f;
    for (int slice = 0; slice <= kCylinderSlices; ++slice) {
        const float u = static_cast<float>(slice) / kCylinderSlices;
        const float angle = u * 2.0f * Mathf::kPi;
        const Vector3 n{std::sin(angle), 0.0f, std::cos(angle)};
        AddVertex(mesh, n * kRadius + Vector3{0, -kHalfHeight, 0}, n, {u, 0.0f});
        AddVertex(mesh, n * kRadius + Vector3{0, kHalfHeight, 0}, n, {u, 1.0f});
    }
    for (int slice = 0; slice < kCylinderSlices; ++slice) {
        // Bottom vertices are even and top ones odd: slice 3 joins 6 and 7 to 8 and 9.
        const auto b0 = static_cast<uint16_t>(slice * 2);
        mesh.AddTriangle(b0, static_cast<uint16_t>(b0 + 2), static_cast<uint16_t>(b0 + 3));
        mesh.AddTriangle(b0, static_cast<uint16_t>(b0 + 3), static_cast<uint16_t>(b0 + 1));
    }
    // The caps repeat the rim with vertical normals, since sharing the side's vertices would shade
    // the edge as if rounded.
    for (float sign : {1.0f, -1.0f}) {
        const Vector3 n{0.0f, sign, 0.0f};
        const uint16_t centre = AddVertex(mesh, n * kHalfHeight, n, {0.5f, 0.5f});
        const auto first = static_cast<uint16_t>(mesh.vertices.size());
        for (int slice = 0; slice < kCylinderSlices; ++slice) {
            const float angle = static_cast<float>(slice) / kCylinderSlices * 2.0f * Mathf::kPi;
            const float s = std::sin(angle), c = std::cos(angle);
            // Texture coordinates trace the circle inside the unit square: angle 0 gives (0.5, 1).
            AddVertex(mesh, Vector3{s * kRadius, sign * kHalfHeight, c * kRadius}, n,
                      {0.5f + s * 0.5f, 0.5f + c * 0.5f});
        }
        for (int slice = 0; slice < kCylinderSlices; ++slice) {
            // The cap has no texture seam, so slice 31 wraps to the ring's first vertex instead of
            // needing a duplicate.
            mesh.AddTriangle(centre, static_cast<uint16_t>(first + slice),
                             static_cast<uint16_t>(first + (slice + 1) % kCylinderSlices));
        }
    }
    return mesh;
}

}  // namespace

// The caller's order of corners does not matter when the normals are set. The indices are not
// range-checked. For the plane's first triangle the edges (1, 0, 0) and (1, 0, 1) cross to (0, -1,
// 0), opposite the upward normal, so the order stays. A zero dot product also keeps it.
void MeshData::AddTriangle(uint16_t a, uint16_t b, uint16_t c) {
    const Vector3& pa = vertices[a].position;
    const Vector3& pb = vertices[b].position;
    const Vector3& pc = vertices[c].position;
    const Vector3 facing = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    // In these left-handed axes, a triangle that is counter-clockwise seen from outside has
    // Cross(b - a, c - a) pointing inwards.
    if (Vector3::Dot(Vector3::Cross(pb - pa, pc - pa), facing) > 0.0f) {
        std::swap(b, c);
    }
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

// The normal is stored as given, so it should have unit length. The half extents may form either
// handedness, because the triangle step corrects the winding.
void MeshData::AddQuad(const Vector3& centre, const Vector3& normal, const Vector3& halfRight,
                       const Vector3& halfUp) {
    const uint16_t i0 = AddVertex(*this, centre - halfRight - halfUp, normal, {0.0f, 0.0f});
    const uint16_t i1 = AddVertex(*this, centre + halfRight - halfUp, normal, {1.0f, 0.0f});
    const uint16_t i2 = AddVertex(*this, centre + halfRight + halfUp, normal, {1.0f, 1.0f});
    const uint16_t i3 = AddVertex(*this, centre - halfRight + halfUp, normal, {0.0f, 1.0f});
    AddTriangle(i0, i1, i2);
    AddTriangle(i0, i2, i3);
}

MeshData MeshData::Primitive(MeshPrimitive primitive) {
    switch (primitive) {
        case MeshPrimitive::Plane: {
            MeshData mesh;
            mesh.AddQuad(Vector3::Zero(), Vector3::Up(), Vector3::Right() * 0.5f,
                         Vector3::Forward() * 0.5f);
            return mesh;
        }
        case MeshPrimitive::Sphere:
            return Sphere();
        case MeshPrimitive::Quad: {
            MeshData mesh;
            mesh.AddQuad(Vector3::Zero(), Vector3::Back(), Vector3::Right() * 0.5f,
                         Vector3::Up() * 0.5f);
            return mesh;
        }
        case MeshPrimitive::Cylinder:
            return Cylinder();
        case MeshPrimitive::Cube:
        default:
            return Cube();
    }
}

// The first pass adds each triangle's texture directions to its three corners; the second turns
// each vertex's sums into one unit tangent and a sign.
void MeshData::ComputeTangents() {
    std::vector<Vector3> alongU(vertices.size());
    std::vector<Vector3> alongV(vertices.size());
    // Written with i + 2 so that an empty list does not underflow and leftover indices short of a
    // triangle are ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint16_t corner[3] = {indices[i], indices[i + 1], indices[i + 2]};
        if (corner[0] >= vertices.size() || corner[1] >= vertices.size() ||
            corner[2] >= vertices.size()) {
            continue;
        }
        const Vertex& a = vertices[corner[0]];
        const Vector3 e1 = vertices[corner[1]].position - a.position;
        const Vector3 e2 = vertices[corner[2]].position - a.position;
        const Vector2 d1 = vertices[corner[1]].uv - a.uv;
        const Vector2 d2 = vertices[corner[2]].uv - a.uv;
        // Solves the two edges for the position change per unit of u and v. Edges (2, 0, 0) and
        // (0, 0, 2) with texture steps (1, 0) and (0, 1) give det 1, u = (2, 0, 0) and v = (0, 0,
        // 2). A mirrored texture makes det negative.
        const float det = d1.x * d2.y - d2.x * d1.y;
        if (!std::isfinite(det) || std::fabs(det) < 1e-12f) {
            continue;  // no area in the texture: says nothing about its directions
        }
        const float r = 1.0f / det;
        // Summed unnormalised, so larger triangles weigh more.
        const Vector3 u = (e1 * d2.y - e2 * d1.y) * r;
        const Vector3 v = (e2 * d1.x - e1 * d2.x) * r;
        for (const uint16_t c : corner) {
            alongU[c] = alongU[c] + u;
            alongV[c] = alongV[c] + v;
        }
    }
    tangents.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 n = vertices[i].normal.Normalized();
        // Gram-Schmidt: the tangent lies in the surface even where the triangles disagree.
        Vector3 t = alongU[i] - n * Vector3::Dot(n, alongU[i]);
        // Also catches vertices no triangle uses, whose sums are still zero.
        if (t.SqrMagnitude() < 1e-12f || !std::isfinite(t.SqrMagnitude())) {
            // Up serves unless the normal is nearly vertical, where that cross product would come
            // close to zero.
            t = Vector3::Cross(std::fabs(n.y) < 0.99f ? Vector3::Up() : Vector3::Right(), n);
        }
        t = t.Normalized();
        // A shader can rebuild the bitangent as the cross product times w. A zero sum for v counts
        // as +1.
        const float w = Vector3::Dot(Vector3::Cross(n, t), alongV[i]) < 0.0f ? -1.0f : 1.0f;
        tangents[i] = {t.x, t.y, t.z, w};
    }
}

}  // namespace Engine
