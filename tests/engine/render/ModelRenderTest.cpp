// Models in scenes: the crate's nodes built as scene objects; the crate drawn by the GL renderer
// under a torch with its shadow, in fog, in a camera above the bottom tenth, behind a fade at
// half (compared with a reference image in tests/data/engine/render/); and the texture cache
// that models and meshes share.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/backends/gl/GlRenderer.h"
#include "engine/content/Assets.h"
#include "engine/content/ModelAsset.h"
#include "engine/content/ModelInstance.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "tests/engine/render/ScenePixelFixture.h"

namespace {

namespace fs = std::filesystem;
using Engine::Quaternion;
using Engine::Vector3;

// Runs glTF models through the scene and the GL renderer, from files on disk to pixels and
// renderer statistics. Before a test body runs, the fixture copies the crate's three files into
// the models folder of the content root, where InstantiateModel finds them by a path relative to
// that root. The first test needs no GL context and checks the scene objects themselves. The other
// two skip themselves when no offscreen context is available, then build a scene, call Render and
// inspect the returned image or the active renderer's SceneStats.
class ModelRenderTest : public EngineTest::ScenePixelFixture {
protected:
    void SetUp() override {
        ScenePixelFixture::SetUp();
        const fs::path models = runtime->Config().contentRoot / "models";
        fs::create_directories(models);
        for (const char* file : {"crate.gltf", "crate.bin", "crate.png"}) {
            fs::copy_file(fs::path(VELA_TEST_DATA_DIR) / "engine" / "render" / file, models / file,
                          fs::copy_options::overwrite_existing);
        }
    }
};

// The tree checked here is root "crate", its child "Crate" and that one's child "Lamp", with the
// nodes drawing meshes 0 and 1 of the same file. The root gets the file's name without its
// extension.
TEST_F(ModelRenderTest, InstantiatingAModelBuildsItsNodesWithMeshRenderers) {
    Engine::SceneObject* root = Engine::InstantiateModel("models/crate.gltf");
    ASSERT_NE(nullptr, root);
    EXPECT_EQ("crate", root->name);
    ASSERT_EQ(1u, root->transform.ChildCount());
    Engine::SceneObject& crate = root->transform.Child(0)->Owner();
    EXPECT_EQ("Crate", crate.name);
    EXPECT_NEAR(-0.25f, crate.transform.LocalPosition().x, 1e-4f);
    ASSERT_EQ(1u, crate.transform.ChildCount());
    Engine::SceneObject& lamp = crate.transform.Child(0)->Owner();
    EXPECT_EQ("Lamp", lamp.name);
    for (const auto& [object, mesh] : {std::pair{&crate, 0}, std::pair{&lamp, 1}}) {
        const auto* renderer = object->GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(nullptr, renderer) << object->name;
        EXPECT_EQ("models/crate.gltf", renderer->model);
        EXPECT_EQ(mesh, renderer->modelMesh);
    }

    // The same through a resource of the model asset type.
    if (!Engine::Types().Contains("ModelAsset")) {
        // Registered just when the type is absent, so a registry that is already filled is not
        // filled twice.
        Engine::RegisterEngineTypes(Engine::Types());
    }
    // Load takes a path below Resources without the extension, so "Props/Crate" reads
    // Resources/Props/Crate.json, whose "file" entry is in turn relative to the content root.
    const fs::path props = runtime->Config().contentRoot / "Resources" / "Props";
    fs::create_directories(props);
    std::ofstream(props / "Crate.json") << R"({"type": "ModelAsset", "file": "models/crate.gltf"})";
    const auto* asset = Engine::Assets().Load<Engine::ModelAsset>("Props/Crate");
    ASSERT_NE(nullptr, asset);
    Engine::SceneObject* again = asset->Instantiate(&root->transform);
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(&root->transform, again->transform.Parent());
    EXPECT_NE(nullptr, again->transform.Find("Crate"));

    // The capture has to exist before the failing call, or the error would be logged unseen. A
    // file that cannot be read gives null instead of an empty object.
    Engine::LogCapture log;
    EXPECT_EQ(nullptr, Engine::InstantiateModel("models/none.gltf"));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "Cannot read the model file"));
}

TEST_F(ModelRenderTest, ACrateUnderATorchCastsItsShadowInFogBehindAFadeAtHalf) {
    constexpr int32_t kWidth = 160;
    constexpr int32_t kHeight = 120;
    if (!StartOffscreen(kWidth, kHeight)) {
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL core context here";
    }
    Engine::SceneObject* eye = World().CreateObject("Camera");
    eye->transform.SetPosition({0, 2, -3});
    // The pitch of 25 degrees points the view down: from height 2 the centre ray meets the floor 2
    // / tan 25, about 4.3 units ahead, at z 1.3, just past the crate's position.
    eye->transform.SetRotation(Quaternion::Euler(25, 0, 0));
    auto* camera = eye->AddComponent<Engine::Camera>();
    // With 120 rows, the viewport leaves the bottom 12 uncovered and draws into the 108 above
    // them.
    camera->viewportRect = {0.0f, 0.1f, 1.0f, 0.9f};
    camera->clearColor = {0.1f, 0.1f, 0.15f, 1.0f};
    auto* floor = World().CreateObject("Floor")->AddComponent<Engine::MeshRenderer>();
    floor->mesh = Engine::MeshPrimitive::Plane;
    floor->GetTransform().SetLocalScale({20, 1, 30});
    floor->GetTransform().SetPosition({0, 0, 8});
    auto* settings = World().CreateObject("Settings")->AddComponent<Engine::RenderSettings>();
    settings->ambientColor = {0.2f, 0.2f, 0.2f, 1.0f};
    settings->fog = true;
    settings->fogColor = {0.3f, 0.3f, 0.35f, 1.0f};
    // The crate's position is about 4.5 units from the eye, just past the start of the fog, so it
    // stays clear enough for the colour check while the floor behind it fades more.
    settings->fogStart = 4.0f;
    settings->fogEnd = 16.0f;
    Engine::SceneObject* torch = World().CreateObject("Torch");
    torch->transform.SetPosition({-1.5f, 3, -0.5f});
    // Aims the torch at a floor point beside the crate by turning the offset between the two
    // points into a direction. That offset, (1.8, -3, 2), is about 4 units long, well within the
    // light's range of 10.
    torch->transform.SetRotation(Quaternion::LookRotation(
        (Vector3{0.3f, 0, 1.5f} - Vector3{-1.5f, 3, -0.5f}).Normalized(), Vector3::Up()));
    auto* light = torch->AddComponent<Engine::Light>();
    light->lightType = Engine::LightType::Spot;
    light->intensity = 2.5f;
    light->range = 10.0f;
    light->spotAngle = 60.0f;
    light->shadows = true;
    Engine::SceneObject* crate = Engine::InstantiateModel("models/crate.gltf");
    ASSERT_NE(nullptr, crate);
    crate->transform.SetPosition({0, 0, 1});
    crate->transform.SetRotation(Quaternion::Euler(0, 20, 0));

    // Taken before the fade is added, because the wood colour is read from an undimmed picture.
    const Engine::Image clear = Render();
    EXPECT_GT(Engine::ActiveRenderer()->SceneStats().shadowDrawCalls, 0u);
    // The quad goes into the current frame's UI list, so it must be added before the Render that
    // should show it.
    AddFade(0.5f);
    const Engine::Image faded = Render();
    ExpectMatchesScene(faded, "crate_torch_fog_fade");
    // The crate's planks draw wood-coloured from its texture: more red than green than blue.
    const Vector3 onCrate = camera->WorldToScreenPoint({-0.2f, 0.5f, 0.45f});
    // Screen points count y from the bottom and image rows count from the top, hence the flip: a y
    // of 40 reads row 79.
    const uint8_t* wood =
        clear.Pixel(static_cast<int32_t>(onCrate.x), kHeight - 1 - static_cast<int32_t>(onCrate.y));
    ASSERT_NE(nullptr, wood);
    EXPECT_GT(wood[0], wood[1]);
    EXPECT_GT(wood[1], wood[2]);
}

// Follows the renderer's texture count as users of two textures come and go: 2 with everything in
// place, 1 without the crate, 0 once neither quad names white.png, and 1 again after a quad names
// it anew.
TEST_F(ModelRenderTest, TexturesAreSharedAndFreedOnceNoMeshNamesThem) {
    if (!StartOffscreen(64, 48)) {
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL core context here";
    }
    Engine::Image white;
    white.Resize(2, 2, 255, 255, 255);
    ASSERT_TRUE(Engine::WritePng(
        (runtime->Config().contentRoot / "textures" / "white.png").string(), white));
    World().CreateObject("Camera")->AddComponent<Engine::Camera>()->GetTransform().SetPosition(
        {0, 0, -5});
    Engine::MeshRenderer* quads[2];
    // The loop variable is a reference to the pointer, so the assignment below fills the array
    // itself.
    for (Engine::MeshRenderer*& quad : quads) {
        quad = World().CreateObject("Quad")->AddComponent<Engine::MeshRenderer>();
        quad->mesh = Engine::MeshPrimitive::Quad;
        quad->texture = "white.png";
    }
    Engine::SceneObject* crate = Engine::InstantiateModel("models/crate.gltf");
    ASSERT_NE(nullptr, crate);
    // Renders the given number of frames and returns the count after the last one. Unused textures
    // are dropped as frames pass, so the checks for a freed texture need a whole sweep of frames.
    const auto texturesAfter = [this](int frames) {
        for (int i = 0; i < frames; ++i) {
            Render();
        }
        return Engine::ActiveRenderer()->SceneStats().textures;
    };
    constexpr int kSweep = static_cast<int>(Engine::GlRenderer::kSweepFrames);
    EXPECT_EQ(2u, texturesAfter(1));  // the quads share white.png; the crate has crate.png
    // Destroyed at once, so the crate is already missing from the first of the frames that follow.
    Engine::DestroyNow(crate);
    EXPECT_EQ(1u, texturesAfter(kSweep));
    quads[0]->texture.clear();
    EXPECT_EQ(1u, texturesAfter(kSweep));  // the other quad still names it
    quads[1]->texture.clear();
    EXPECT_EQ(0u, texturesAfter(kSweep));
    // Named again, a texture is read again.
    quads[1]->texture = "white.png";
    // One frame is enough here, since loading happens when a mesh is drawn and does not wait for a
    // sweep.
    EXPECT_EQ(1u, texturesAfter(1));
}

}  // namespace
