// The interaction update of a frame in gameplay with a tap: a ray from the main camera through
// the finger against every hotspot's collider, then the double-tap rules. Beside the state
// handler's own tick in StateHandlerBench.
#include <benchmark/benchmark.h>

#include "BenchScene.h"

#include <chrono>

#include "engine/Runtime.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "velakit/Velakit.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/interaction/Hotspot.h"
#include "velakit/interaction/PlayerInteraction.h"
#include "velakit/scenes/MultiSceneChecker.h"
#include "velakit/scenes/SceneSettings.h"

namespace {

constexpr int kColumns = 40;

// A wall of `hotspots` boxes, each a hotspot with one use button, in front of the camera.
void BuildScene(Engine::SceneWorld& world, int hotspots) {
    VelaBench::BuildGameEngine<Vela::PlayerInput, Vela::PlayerInteraction>(world);
    Engine::SceneObject* camera = world.FindObject("Camera");
    camera->transform.SetPosition({0, 0, -25});  // within the game's ray length
    camera->AddComponent<Engine::Camera>();
    for (int i = 0; i < hotspots; ++i) {
        Engine::SceneObject* object = world.CreateObject("Hotspot");
        object->transform.SetPosition(
            {static_cast<float>(i % kColumns) - kColumns / 2.0f,
             static_cast<float>(i / kColumns) - hotspots / (2.0f * kColumns), 0});
        object->AddComponent<Engine::BoxCollider>()->size = {0.9f, 0.9f, 0.9f};
        auto* hotspot = object->AddComponent<Vela::Hotspot>();
        hotspot->provideUseInteraction = true;
        hotspot->useButtons.emplace_back();
    }
}

// Taps land on `first` and then `second` in turn (the same hotspot: select, then run it). With
// `framePerTap`, a frame runs (untimed) before each tap, so every tap is the first query of its
// frame, as in the game; otherwise the taps follow each other within one frame.
void TapEveryFrame(benchmark::State& state, int first, int second, bool framePerTap = false) {
    Engine::Runtime runtime(VelaBench::QuietConfig());
    const auto hotspots = static_cast<int>(state.range(0));
    BuildScene(runtime.World(), hotspots);
    Vela::SettingsManager* settings = Vela::KickStarter::settingsManager();
    if (settings != nullptr) {
        settings->inputMethod = Vela::InputMethod::TouchScreen;
        settings->doubleTapHotspots = true;
    }
    runtime.Tick(2);
    Vela::PlayerInput* input = Vela::KickStarter::playerInput();
    Vela::PlayerInteraction* interaction = Vela::KickStarter::playerInteraction();
    const Vela::MainCamera* mainCamera = Vela::KickStarter::mainCamera();
    const Vela::StateHandler* handler = Vela::KickStarter::stateHandler();
    if (input == nullptr || interaction == nullptr || mainCamera == nullptr || handler == nullptr ||
        handler->Hotspots().Count() != static_cast<size_t>(hotspots)) {
        state.SkipWithError("the scene did not start");
        return;
    }
    std::vector<Engine::SceneObject*> objects;
    for (const auto& object : runtime.World().ActiveScene()->Roots()) {
        if (auto* hotspot = object->GetComponent<Vela::Hotspot>()) {
            hotspot->TurnOn();  // onto the settings' hotspot layer
            objects.push_back(object);
        }
    }
    auto screenPoint = [&](int index) {
        const Engine::Vector3 p = mainCamera->GetCamera()->WorldToScreenPoint(
            objects[static_cast<size_t>(index)]->transform.Position());
        return Engine::Vector2{p.x, p.y};
    };
    const Engine::Vector2 points[2] = {screenPoint(first), screenPoint(second)};
    int64_t taps = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        if (framePerTap) {
            runtime.Tick();
        }
        const auto start = std::chrono::steady_clock::now();
        input->mousePosition = points[taps & 1];
        input->mouseState = Vela::MouseState::SingleClick;
        interaction->UpdateInteraction();
        if (framePerTap) {
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        hits += interaction->GetLastOrActiveHotspot() != nullptr ? 1 : 0;
        ++taps;
    }
    if (hits != taps) {
        state.SkipWithError("a tap missed its hotspot");
    }
    state.counters["hotspots"] = static_cast<double>(hotspots);
}

void BM_InteractionTapSwitchesHotspots(benchmark::State& state) {
    TapEveryFrame(state, 10, static_cast<int>(state.range(0)) - 10);
}
void BM_InteractionTapSelectsThenRuns(benchmark::State& state) {
    TapEveryFrame(state, 10, 10);
}
// One tap a frame, alternating between two neighbours in the middle of the wall, in front of the
// camera whatever the wall's size.
void BM_InteractionTapEachFrame(benchmark::State& state) {
    const auto hotspots = static_cast<int>(state.range(0));
    const int middle =
        hotspots >= kColumns ? hotspots / kColumns / 2 * kColumns + kColumns / 2 : hotspots / 2;
    TapEveryFrame(state, middle, middle + 1, true);
}

}  // namespace

BENCHMARK(BM_InteractionTapSwitchesHotspots)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InteractionTapSelectsThenRuns)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InteractionTapEachFrame)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
