// Materials of model files drawn by the GL renderer: normal maps (with the file's tangents and
// with tangents the renderer works out), emission textures, cutouts whose holes let light
// through in the shadow maps, and anisotropic sampling of a floor seen at a slant. Each is
// compared with a reference image in tests/data/engine/render/ and checked where it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/backends/gl/GlRenderer.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/render/ScenePixelFixture.h"

namespace {

namespace fs = std::filesystem;
using Engine::Quaternion;
using Engine::Vector3;

// The meshes of materials.gltf (make_materials.py).
constexpr int32_t kBumped = 0;
constexpr int32_t kBumpedWithTangents = 1;
constexpr int32_t kGlowing = 2;
constexpr int32_t kFence = 3;

class MaterialRenderTest : public EngineTest::ScenePixelFixture {
protected:
    static constexpr int32_t kWidth = 160;
    static constexpr int32_t kHeight = 120;

    void SetUp() override {
        ScenePixelFixture::SetUp();
        const fs::path models = runtime->Config().contentRoot / "models";
        fs::create_directories(models);
        for (const char* file :
             {"materials.gltf", "materials.bin", "bumps.png", "glow.png", "fence.png"}) {
            fs::copy_file(fs::path(VELA_TEST_DATA_DIR) / "engine" / "render" / file, models / file,
                          fs::copy_options::overwrite_existing);
        }
    }

    Engine::Camera* AddCamera(const Vector3& position, const Quaternion& rotation) {
        Engine::SceneObject* eye = World().CreateObject("Camera");
        eye->transform.SetPosition(position);
        eye->transform.SetRotation(rotation);
        auto* camera = eye->AddComponent<Engine::Camera>();
        camera->clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
        return camera;
    }

    Engine::MeshRenderer* AddPanel(int32_t mesh, const Vector3& position, float size) {
        auto* panel = World().CreateObject("Panel")->AddComponent<Engine::MeshRenderer>();
        panel->model = "models/materials.gltf";
        panel->modelMesh = mesh;
        panel->GetTransform().SetPosition(position);
        panel->GetTransform().SetLocalScale({size, size, size});
        return panel;
    }

    void SetAmbient(const Engine::Color& color) {
        World().CreateObject("Settings")->AddComponent<Engine::RenderSettings>()->ambientColor =
            color;
    }

    static Engine::Light* AddSun(Engine::SceneObject* object, const Vector3& toward,
                                 const Vector3& up = Vector3::Up()) {
        object->transform.SetRotation(Quaternion::LookRotation(toward.Normalized(), up));
        return object->AddComponent<Engine::Light>();
    }

    // The pixel a world point lands on, as an image's row-from-the-top pixel.
    static const uint8_t* At(const Engine::Image& shot, const Engine::Camera& camera,
                             const Vector3& world) {
        const Vector3 p = camera.WorldToScreenPoint(world);
        return shot.Pixel(static_cast<int32_t>(p.x), kHeight - 1 - static_cast<int32_t>(p.y));
    }

    static int Brightness(const uint8_t* pixel) {
        return pixel == nullptr ? -1 : int{pixel[0]} + int{pixel[1]} + int{pixel[2]};
    }
};

TEST_F(MaterialRenderTest, NormalMapsBendTheLightWithTheFilesTangentsOrComputedOnes) {
    if (!StartOffscreen(kWidth, kHeight)) {
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL core context here";
    }
    const Engine::Camera* camera = AddCamera({0, 0, -3}, Quaternion::Identity());
    SetAmbient({0.05f, 0.05f, 0.05f, 1.0f});
    // From the upper left, toward the panels.
    AddSun(World().CreateObject("Sun"), {1, -1, 1});
    AddPanel(kBumped, {-0.6f, 0, 0}, 1.0f);
    AddPanel(kBumpedWithTangents, {0.6f, 0, 0}, 1.0f);

    const Engine::Image shot = Render();
    ExpectMatchesScene(shot, "normal_map");
    for (const float x : {-0.6f, 0.6f}) {
        SCOPED_TRACE(x);
        // Quarters whose normals lean toward the light (left, and up) are brighter than those
        // leaning away; a flat panel would light all four alike.
        const int leansLeft = Brightness(At(shot, *camera, {x - 0.25f, 0.25f, 0}));
        const int leansRight = Brightness(At(shot, *camera, {x + 0.25f, 0.25f, 0}));
        const int leansUp = Brightness(At(shot, *camera, {x - 0.25f, -0.25f, 0}));
        const int leansDown = Brightness(At(shot, *camera, {x + 0.25f, -0.25f, 0}));
        EXPECT_GT(leansLeft, leansRight + 150);
        EXPECT_GT(leansUp, leansDown + 150);
        EXPECT_NEAR(leansLeft, leansUp, 15);
    }
    // The computed tangents light the panel as the file's do.
    for (const float y : {0.25f, -0.25f}) {
        for (const float dx : {-0.25f, 0.25f}) {
            EXPECT_NEAR(Brightness(At(shot, *camera, {-0.6f + dx, y, 0})),
                        Brightness(At(shot, *camera, {0.6f + dx, y, 0})), 6);
        }
    }
}

TEST_F(MaterialRenderTest, EmissionTexturesColourTheLightASurfaceGivesOff) {
    if (!StartOffscreen(kWidth, kHeight)) {
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL core context here";
    }
    const Engine::Camera* camera = AddCamera({0, 0, -3}, Quaternion::Identity());
    SetAmbient(Engine::Color::Black());  // and no lights: all that shows is emitted
    AddPanel(kGlowing, {0, 0, 0}, 1.5f);

    const Engine::Image shot = Render();
    ExpectMatchesScene(shot, "emission_map");
    const uint8_t* left = At(shot, *camera, {-0.4f, 0, 0});
    const uint8_t* right = At(shot, *camera, {0.4f, 0, 0});
    ASSERT_NE(nullptr, left);
    ASSERT_NE(nullptr, right);
    EXPECT_GT(left[0], 240);
    EXPECT_LT(left[1], 15);
    EXPECT_LT(right[0], 15);
    EXPECT_GT(right[1], 240);
    EXPECT_LT(std::max(left[2], right[2]), 15);
}

TEST_F(MaterialRenderTest, ACutoutsHolesLetTheLightThroughItsShadow) {
    if (!StartOffscreen(kWidth, kHeight)) {
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL core context here";
    }
    const Engine::Camera* camera =
        AddCamera({0, 2.5f, -4.5f}, Quaternion::LookRotation(Vector3{0, -2.5f, 4.5f}.Normalized()));
    SetAmbient({0.1f, 0.1f, 0.1f, 1.0f});
    auto* floor = World().CreateObject("Floor")->AddComponent<Engine::MeshRenderer>();
    floor->mesh = Engine::MeshPrimitive::Plane;
    floor->GetTransform().SetLocalScale({8, 1, 8});
    // Straight down, so the shadow lies right under the fence.
    AddSun(World().CreateObject("Sun"), {0, -1, 0}, Vector3::Forward())->shadows = true;
    Engine::MeshRenderer* fence = AddPanel(kFence, {0, 1, 0}, 2.0f);
    fence->GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));

    const Engine::Image shot = Render();
    ExpectMatchesScene(shot, "cutout_shadow");
    // The fence is 2 across with a hole of 0.75 in its middle; the camera sees the floor under
    // it past the fence's near edge.
    const int underHole = Brightness(At(shot, *camera, {0, 0, 0}));
    const int underBoards = Brightness(At(shot, *camera, {0.7f, 0, -0.7f}));
    const int open = Brightness(At(shot, *camera, {1.6f, 0, -0.7f}));
    EXPECT_NEAR(underHole, open, 12);
    EXPECT_LT(underBoards + 200, open);
}

TEST_F(MaterialRenderTest, AFloorSeenAtASlantKeepsItsStripesWithAnisotropicSampling) {
    if (!StartOffscreen(kWidth, kHeight)) {
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL core context here";
    }
    const auto* gl = dynamic_cast<const Engine::GlRenderer*>(Engine::ActiveRenderer());
    ASSERT_NE(nullptr, gl);
    if (gl->Anisotropy() <= 1.0f) {
        GTEST_SKIP() << "this driver has no anisotropic filtering";
    }
    EXPECT_LE(gl->Anisotropy(), Engine::GlRenderer::kMaxAnisotropy);
    // Eight stripes across the floor's width, black and white.
    Engine::Image stripes;
    stripes.Resize(64, 64, 0, 0, 0);
    for (int32_t y = 0; y < 64; ++y) {
        for (int32_t x = 0; x < 64; ++x) {
            const uint8_t c = (x / 8) % 2 == 0 ? 255 : 0;
            uint8_t* p = stripes.rgba.data() + (static_cast<size_t>(y) * 64 + x) * 4;
            p[0] = p[1] = p[2] = c;
        }
    }
    ASSERT_TRUE(Engine::WritePng(
        (runtime->Config().contentRoot / "textures" / "stripes.png").string(), stripes));
    const Engine::Camera* camera =
        AddCamera({0, 0.4f, -1}, Quaternion::LookRotation(Vector3{0, -0.1f, 1}.Normalized()));
    SetAmbient(Engine::Color::White());
    auto* floor = World().CreateObject("Floor")->AddComponent<Engine::MeshRenderer>();
    floor->mesh = Engine::MeshPrimitive::Plane;
    floor->texture = "stripes.png";
    floor->GetTransform().SetLocalScale({4, 1, 16});
    floor->GetTransform().SetPosition({0, 0, 7});

    const Engine::Image shot = Render();
    ExpectMatchesScene(shot, "anisotropic_floor");
    // Down the floor, where a texel is many times longer on screen than it is wide, the stripes
    // still alternate across a row instead of blurring toward one grey.
    for (const float z : {9.0f, 10.0f, 11.0f}) {
        SCOPED_TRACE(z);
        const Vector3 left = camera->WorldToScreenPoint({-1.5f, 0, z});
        const Vector3 right = camera->WorldToScreenPoint({1.5f, 0, z});
        const int32_t row = kHeight - 1 - static_cast<int32_t>(left.y);
        int lowest = 255 * 3;
        int highest = 0;
        for (auto x = static_cast<int32_t>(left.x); x <= static_cast<int32_t>(right.x); ++x) {
            const int b = Brightness(shot.Pixel(x, row));
            lowest = std::min(lowest, b);
            highest = std::max(highest, b);
        }
        EXPECT_GT(highest - lowest, 100) << "row " << row;
    }
}

TEST(MeshDataTangentTest, TangentsRunAlongUAndTheirSignFollowsV) {
    // Both run u along +x; v runs along +y on the quad (facing -z) and +z on the plane (facing
    // +y), against cross(normal, tangent) on each.
    struct Case {
        Engine::MeshPrimitive primitive;
        Vector3 tangent;
        float sign;
    };
    for (const Case& c : {Case{Engine::MeshPrimitive::Quad, Vector3::Right(), -1.0f},
                          Case{Engine::MeshPrimitive::Plane, Vector3::Right(), -1.0f}}) {
        Engine::MeshData mesh = Engine::MeshData::Primitive(c.primitive);
        mesh.ComputeTangents();
        ASSERT_EQ(mesh.vertices.size(), mesh.tangents.size());
        for (const Engine::Vector4& t : mesh.tangents) {
            EXPECT_NEAR(c.tangent.x, t.x, 1e-5f);
            EXPECT_NEAR(c.tangent.y, t.y, 1e-5f);
            EXPECT_NEAR(c.tangent.z, t.z, 1e-5f);
            EXPECT_EQ(c.sign, t.w);
        }
    }
    // Texture coordinates without area still give unit tangents across each normal.
    Engine::MeshData flat = Engine::MeshData::Primitive(Engine::MeshPrimitive::Cube);
    for (Engine::MeshData::Vertex& v : flat.vertices) {
        v.uv = {0.5f, 0.5f};
    }
    flat.ComputeTangents();
    for (size_t i = 0; i < flat.vertices.size(); ++i) {
        const Vector3 t{flat.tangents[i].x, flat.tangents[i].y, flat.tangents[i].z};
        EXPECT_NEAR(1.0f, t.Magnitude(), 1e-5f);
        EXPECT_NEAR(0.0f, Vector3::Dot(t, flat.vertices[i].normal), 1e-5f);
    }
}

}  // namespace
