// Model files read through the registered codec: the committed crate (a textured box with a
// glowing child box) in the engine's axes, and files broken in the ways that must not crash.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/MeshData.h"
#include "engine/render/ModelData.h"
#include "tests/TestTempDir.h"

namespace {

namespace fs = std::filesystem;
using Engine::ModelData;
using Engine::Vector3;

// Reads a known good model and checks the nodes, meshes and materials that come out, then breaks
// copies of it one fault at a time and checks each refusal. Winding ties the loaded triangles to
// the built-in cube, so the two must turn the same way. The broken copies are written to a
// temporary directory, leaving the committed data unchanged, and each read there must return false
// and log an error.
constexpr float kTolerance = 1e-4f;

fs::path DataDir() {
    return fs::path(VELA_TEST_DATA_DIR) / "engine" / "render";
}

// Which way a triangle turns about its first vertex's normal: the built-in meshes set the
// convention.
float Winding(const Engine::MeshData& mesh, size_t triangle) {
    const auto& a = mesh.vertices[mesh.indices[triangle * 3]];
    const auto& b = mesh.vertices[mesh.indices[triangle * 3 + 1]];
    const auto& c = mesh.vertices[mesh.indices[triangle * 3 + 2]];
    // Only the sign matters to callers; the size grows with the triangle's area.
    return Vector3::Dot(Vector3::Cross(b.position - a.position, c.position - a.position), a.normal);
}

TEST(ModelFileTest, TheCrateReadsAsNodesMeshesAndMaterialsInTheEnginesAxes) {
    ModelData model;
    ASSERT_TRUE(Engine::ReadModelFile((DataDir() / "crate.gltf").string(), model));

    // The counts are asserted, not just expected, because the lines below index straight into the
    // arrays.
    ASSERT_EQ(2u, model.nodes.size());
    EXPECT_EQ("Crate", model.nodes[0].name);
    // A parent of -1 marks a root; other nodes hold the index of their parent in the same array.
    EXPECT_EQ(-1, model.nodes[0].parent);
    EXPECT_EQ(0, model.nodes[0].mesh);
    // glTF's right is -x: x is mirrored, and with it the turn about y.
    EXPECT_NEAR(-0.25f, model.nodes[0].position.x, kTolerance);
    EXPECT_NEAR(0.5f, model.nodes[0].position.y, kTolerance);
    EXPECT_EQ("Lamp", model.nodes[1].name);
    EXPECT_EQ(0, model.nodes[1].parent);
    EXPECT_EQ(1, model.nodes[1].mesh);
    EXPECT_NEAR(0.3f, model.nodes[1].scale.x, kTolerance);
    // With y = -0.7071 and w = 0.7071 this is a turn of -90 degrees about y, since the sine and
    // cosine of 45 degrees are 0.7071. The negated quaternion is the same rotation but would fail,
    // so the sign is pinned too.
    EXPECT_NEAR(-0.7071f, model.nodes[1].rotation.y, kTolerance);
    EXPECT_NEAR(0.7071f, model.nodes[1].rotation.w, kTolerance);

    ASSERT_EQ(2u, model.meshes.size());
    ASSERT_EQ(1u, model.meshes[0].parts.size());
    const Engine::MeshData& box = model.meshes[0].parts[0].mesh;
    // Six faces with four corners each make 24 vertices, as corners are not shared between faces;
    // two triangles per face make 36 indices.
    ASSERT_EQ(24u, box.vertices.size());
    ASSERT_EQ(36u, box.indices.size());
    // Mirroring x by itself flips the sign of Winding. A counter-clockwise glTF triangle, positive
    // in the file's axes, thus turns negative like the built-in meshes, and also swapping its
    // indices would undo that.
    const float convention = Winding(Engine::MeshData::Primitive(Engine::MeshPrimitive::Cube), 0);
    for (size_t t = 0; t < box.indices.size() / 3; ++t) {
        EXPECT_GT(Winding(box, t) * convention, 0.0f) << "triangle " << t;
    }
    for (const auto& v : box.vertices) {
        // Each corner lies at plus or minus 0.5 on all three axes, so its distance is 0.5 times
        // the root of 3, about 0.866, and the division gives back 0.5.
        EXPECT_NEAR(0.5f, v.position.Magnitude() / std::sqrt(3.0f), kTolerance);
        EXPECT_GE(v.uv.y, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
    // Reading does not work out tangents for this mesh; ComputeTangents is a separate step.
    EXPECT_TRUE(box.tangents.empty());

    ASSERT_EQ(2u, model.materials.size());
    const Engine::ModelMaterial& wood = model.materials[0];
    EXPECT_EQ(0, model.meshes[0].parts[0].material);
    EXPECT_EQ("crate.png", wood.baseTexture);
    EXPECT_EQ(Engine::AlphaMode::Opaque, wood.alphaMode);
    EXPECT_FALSE(wood.twoSided);
    const Engine::ModelMaterial& lamp = model.materials[1];
    // Stored as seen on screen: linear 0.2 is sRGB 0.484, linear 0.6 is 0.797.
    EXPECT_NEAR(0.484f, lamp.baseColor.r, 1e-3f);
    // Full intensity is 1 in both linear and sRGB, so this channel passes through the conversion
    // unchanged.
    EXPECT_NEAR(1.0f, lamp.emission.r, 1e-3f);
    EXPECT_NEAR(0.797f, lamp.emission.g, 1e-3f);
    EXPECT_EQ(Engine::AlphaMode::Cutout, lamp.alphaMode);
    EXPECT_NEAR(0.3f, lamp.alphaCutoff, kTolerance);
    EXPECT_TRUE(lamp.twoSided);
}

TEST(ModelFileTest, BrokenFilesAreRefusedWithWhatIsWrongAndWhere) {
    const fs::path dir = VelaTest::TempRoot() / "vela-model-file-tests";
    fs::create_directories(dir);
    // The glTF file names its buffer relative to itself, so the buffer has to sit beside the
    // broken copy; otherwise each case could fail for a missing buffer instead of its own fault.
    fs::copy_file(DataDir() / "crate.bin", dir / "crate.bin", fs::copy_options::overwrite_existing);
    nlohmann::json crate;
    std::ifstream(DataDir() / "crate.gltf") >> crate;

    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> breakIt;
        const char* message;
    };
    const Case cases[] = {
        {"an accessor longer than its buffer",
         [](nlohmann::json& j) { j["accessors"][0]["count"] = 1000000; },
         "mesh 0 part 0 accessor 0 reaches past the end of its buffer"},
        {"an index past the vertices",
         [](nlohmann::json& j) {
             // Read as 32-bit, the 16-bit pairs (0, 1) make 65536.
             j["accessors"][3]["componentType"] = 5125;
             // Half of 36, because each index is now twice as wide: 18 times 4 bytes is the same
             // 72 bytes. The accessor still fits its buffer, so the read gets as far as the check
             // on vertex numbers.
             j["accessors"][3]["count"] = 18;
         },
         "mesh 0 part 0 accessor 3 names vertex"},
        {"positions that are not float triples",
         [](nlohmann::json& j) { j["accessors"][0]["type"] = "VEC2"; },
         "mesh 0 part 0 accessor 0 is not of the float vectors expected"},
        {"lines", [](nlohmann::json& j) { j["meshes"][0]["primitives"][0]["mode"] = 1; },
         "mesh 0 part 0 draws lines or points; only triangles are drawn"},
        {"a node that is its own child", [](nlohmann::json& j) { j["nodes"][1]["children"] = {1}; },
         "node 1 is reached twice"},
        {"a missing material",
         [](nlohmann::json& j) { j["meshes"][1]["primitives"][0]["material"] = 7; },
         "mesh 1 part 0 uses material 7, which does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits its own copy, so faults do not pile up from one case to the next.
        nlohmann::json broken = crate;
        c.breakIt(broken);
        const fs::path file = dir / "broken.gltf";
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the read. Opening it also truncates what the previous case wrote.
        std::ofstream(file) << broken.dump();
        // A new capture per case keeps an earlier case's message from satisfying this one.
        Engine::LogCapture log;
        ModelData model;
        // The crate has two nodes, so a size of three cannot come from a partly finished read.
        model.nodes.resize(3);  // untouched on failure
        EXPECT_FALSE(Engine::ReadModelFile(file.string(), model));
        EXPECT_EQ(3u, model.nodes.size());
        EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error,
                                 "Cannot read the model file " + file.string() + ": " + c.message))
            << (log.records.empty() ? std::string("nothing logged") : log.records[0].message);
    }

    // Files that are not glTF at all, or not there.
    std::ofstream(dir / "garbage.gltf") << "{ this is not json";
    // The first file exists but does not parse; the others were never created and cover both the
    // text and the binary extension. Only the common start of the message is checked, as the
    // causes differ.
    for (const char* name : {"garbage.gltf", "missing.gltf", "missing.glb"}) {
        Engine::LogCapture log;
        ModelData model;
        EXPECT_FALSE(Engine::ReadModelFile((dir / name).string(), model)) << name;
        EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "Cannot read the model file"));
    }
}

}  // namespace
