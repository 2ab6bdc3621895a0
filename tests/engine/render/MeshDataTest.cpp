// The built-in meshes: their sizes, and triangles that face the way their normals do.
#include <gtest/gtest.h>

#include "engine/render/MeshData.h"

namespace {

using Engine::MeshData;
using Engine::MeshPrimitive;
using Engine::Vector3;

// Compares each built-in mesh with a table row giving its bounds and, for flat meshes, its one
// normal. A single pass over the vertices gathers the bounds and checks the normals, then a pass
// over the index triples checks that the winding agrees with those normals. A new primitive needs
// its own row here to be covered.
struct PrimitiveCase {
    MeshPrimitive primitive;
    Vector3 min;
    Vector3 max;
    Vector3 facing;  ///< the only normal of a flat mesh; zero for closed meshes
};

TEST(RenderMeshDataTest, PrimitivesHaveTheDocumentedExtentsAndFacing) {
    // The cylinder is two units tall, from -1 to 1, while no other mesh here spans more than one
    // unit on an axis.
    const PrimitiveCase cases[] = {
        {MeshPrimitive::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {}},
        {MeshPrimitive::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, Vector3::Up()},
        {MeshPrimitive::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {}},
        {MeshPrimitive::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, Vector3::Back()},
        {MeshPrimitive::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {}},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.primitive));
        const MeshData mesh = MeshData::Primitive(c.primitive);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(0u, mesh.indices.size() % 3);
        // Both bounds start from a real vertex, so no artificial extreme can leak into the result.
        Vector3 lo = mesh.vertices[0].position, hi = lo;
        for (const MeshData::Vertex& v : mesh.vertices) {
            lo = Vector3::Min(lo, v.position);
            hi = Vector3::Max(hi, v.position);
            EXPECT_NEAR(1.0f, v.normal.Magnitude(), 1e-4f);
            // A zero facing marks a closed mesh, whose normals differ from vertex to vertex.
            if (c.facing != Vector3::Zero()) {
                EXPECT_EQ(c.facing, v.normal);
            } else {
                // Closed meshes centred on the origin: normals point outwards.
                EXPECT_GE(Vector3::Dot(v.normal, v.position), 0.0f);
            }
        }
        EXPECT_TRUE(Engine::Approximately(c.min, lo)) << lo.x << "," << lo.y << "," << lo.z;
        EXPECT_TRUE(Engine::Approximately(c.max, hi)) << hi.x << "," << hi.y << "," << hi.z;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vector3& a = mesh.vertices[mesh.indices[i]].position;
            const Vector3& b = mesh.vertices[mesh.indices[i + 1]].position;
            const Vector3& d = mesh.vertices[mesh.indices[i + 2]].position;
            // The first corner's normal stands for the whole triangle. For a face toward -z with
            // corners (0,0,0), (1,0,0), (0,1,0), the cross product is (0,0,1) and its dot with
            // (0,0,-1) is -1, so correct winding gives a negative value.
            const Vector3 n = mesh.vertices[mesh.indices[i]].normal;
            // Counter-clockwise seen from outside, in left-handed axes.
            EXPECT_LT(Vector3::Dot(Vector3::Cross(b - a, d - a), n), 0.0f) << "triangle " << i / 3;
        }
    }
}

}  // namespace
