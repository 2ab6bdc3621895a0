#pragma once
// Vertices and triangles of a mesh on the CPU side, and the built-in primitive meshes.

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

struct MeshData {
    /// Laid out as the renderer uploads it: position, normal, texture coordinate.
    struct Vertex {
        Vector3 position;
        Vector3 normal;
        Vector2 uv;
    };

    std::vector<Vertex> vertices;
    /// One per vertex (xyz along the texture's u, w the sign of the bitangent), or none: meshes
    /// without a normal map need none.
    std::vector<Vector4> tangents;
    /// Three per triangle, counter-clockwise as seen from the side the normals face.
    std::vector<uint16_t> indices;

    /// The built-in mesh of a primitive (see MeshPrimitive for sizes); an unknown value gives
    /// the cube.
    static MeshData Primitive(MeshPrimitive primitive);

    /// Adds a triangle of existing vertices, ordered so it faces along their normals.
    void AddTriangle(uint16_t a, uint16_t b, uint16_t c);
    /// Adds a flat rectangle centred on `centre` facing `normal`, spanning +-`halfRight` and
    /// +-`halfUp`; texture coordinates run 0..1 along them.
    void AddQuad(const Vector3& centre, const Vector3& normal, const Vector3& halfRight,
                 const Vector3& halfUp);
    /// Fills `tangents` from the triangles' positions and texture coordinates: xyz along u
    /// across each vertex's surface, w +1 where v runs along normal x tangent and -1 where the
    /// texture is mirrored. Vertices whose triangles give no direction get one across their
    /// normal.
    void ComputeTangents();
};

}  // namespace Engine
