// The GL renderer's cost per frame for a classroom-sized scene at 1280x720 offscreen: 200 meshes
// in 40 materials (a texture and a colour each) under 4 lights that cast shadows, drawn with the
// draw list sorted by texture and mesh, and drawn naively in scene order with every state set for
// every draw. Reports the CPU time the frame takes to submit, its draw calls and state changes, and
// what a steady frame allocates. Skips where no offscreen GL context can be made.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/Runtime.h"
#include "engine/backends/Backends.h"
#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr int kObjects = 200;
constexpr int kMaterials = 40;
constexpr int kLights = 4;

struct ClassroomScene {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / "vela-render-bench-content";
    Engine::Runtime runtime{Config(root)};
    bool ready = false;

    static Engine::RuntimeConfig Config(const std::filesystem::path& root) {
        std::filesystem::create_directories(root / "textures");
        Engine::RuntimeConfig config;
        config.fixedFrameSeconds = 1.0 / 60.0;
        config.contentRoot = root;
        config.screenWidth = 1280;
        config.screenHeight = 720;
        return config;
    }

    ClassroomScene() {
        if (!Engine::SdlWindow::OffscreenAvailable() ||
            !Engine::InstallBackends(runtime, Engine::BackendKind::Offscreen, "render bench")) {
            return;
        }
        for (int m = 0; m < kMaterials; ++m) {
            Engine::Image image;
            image.Resize(8, 8, static_cast<uint8_t>(60 + m * 4), static_cast<uint8_t>(200 - m * 3),
                         static_cast<uint8_t>(m * 6));
            Engine::WritePng((root / "textures" / (std::to_string(m) + ".png")).string(), image);
        }
        Engine::SceneWorld& world = runtime.World();
        auto* camera = world.CreateObject("Camera")->AddComponent<Engine::Camera>();
        camera->GetTransform().SetPosition({0, 1.6f, -9});
        camera->GetTransform().SetRotation(Engine::Quaternion::Euler(10, 0, 0));
        for (int l = 0; l < kLights; ++l) {
            auto* light = world.CreateObject("Light")->AddComponent<Engine::Light>();
            light->lightType = l == 0 ? Engine::LightType::Directional : Engine::LightType::Spot;
            light->shadows = true;
            light->GetTransform().SetPosition({-4.0f + 4.0f * static_cast<float>(l - 1), 3, 0});
            light->GetTransform().SetRotation(Engine::Quaternion::Euler(70, 10.0f * l, 0));
        }
        // Desks, chairs and books in rows, their materials spread through the scene as authored
        // content would be, so that scene order switches material at almost every draw.
        for (int i = 0; i < kObjects; ++i) {
            auto* mesh = world.CreateObject("Prop")->AddComponent<Engine::MeshRenderer>();
            mesh->mesh = static_cast<Engine::MeshPrimitive>(i % Engine::kMeshPrimitiveCount);
            mesh->texture = std::to_string(i * 7 % kMaterials) + ".png";
            mesh->GetTransform().SetPosition({-7.0f + static_cast<float>(i % 20) * 0.7f,
                                              0.4f + static_cast<float>(i / 100),
                                              static_cast<float>(i / 20 % 5) * 2.0f});
            mesh->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
        }
        ready = true;
    }
    ~ClassroomScene() {
        Engine::ShutdownBackends(runtime);
        std::filesystem::remove_all(root);
    }
};

void BM_RenderClassroom(benchmark::State& state) {
    Engine::Log::SetStderrLevel(Engine::LogSeverity::Error);
    ClassroomScene scene;
    if (!scene.ready) {
        state.SkipWithError("no offscreen OpenGL context here");
        return;
    }
    auto& renderer = dynamic_cast<Engine::GlRenderer&>(*Engine::ActiveRenderer());
    renderer.SetDrawOrder(state.range(0) == 0 ? Engine::DrawOrder::Sorted
                                              : Engine::DrawOrder::SceneOrder);
    Engine::Image shot;
    for (int i = 0; i < 3; ++i) {  // textures uploaded, shaders compiled, lists at their size
        renderer.RenderFrame();
        renderer.EndFrame();
    }
    renderer.CaptureScreen(shot);
    uint64_t allocations = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = Bench::AllocationCount();
        renderer.RenderFrame();
        renderer.EndFrame();
        allocations += Bench::AllocationCount() - before;
        ++frames;
    }
    // The driver works behind the calls; finishing with a read makes the frames' GPU work part of
    // the wall time without counting the read in every frame.
    renderer.CaptureScreen(shot);
    const Engine::RenderStats stats = renderer.SceneStats();
    state.counters["objects"] = kObjects;
    state.counters["materials"] = kMaterials;
    state.counters["lights"] = kLights;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["state_changes"] = stats.stateChanges;
    state.counters["shadow_draw_calls"] = stats.shadowDrawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

}  // namespace

BENCHMARK(BM_RenderClassroom)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("scene_order")
    ->Unit(benchmark::kMicrosecond);
