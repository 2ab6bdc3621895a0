// The framework's per-frame driver: one engine frame with the state handler running over its
// registries, next to the engine-only ticks of EngineTickBench.
#include <benchmark/benchmark.h>

#include "BenchScene.h"

#include "engine/Runtime.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "velakit/Velakit.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/dialogue/Dialog.h"
#include "velakit/input/PlayerCursor.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/input/PlayerQTE.h"
#include "velakit/interaction/Hotspot.h"
#include "velakit/interaction/PlayerInteraction.h"
#include "velakit/scenes/MultiSceneChecker.h"
#include "velakit/scenes/SceneSettings.h"
#include "velakit/variables/LocalVariables.h"

namespace {

// A scene as the game's content builds it: a main camera, a game engine object with the
// scene-bound components, and `hotspots` objects each carrying a Hotspot.
void BuildScene(Engine::SceneWorld& world, int hotspots) {
    VelaBench::BuildGameEngine<Vela::Dialog, Vela::PlayerInput, Vela::PlayerInteraction,
                               Vela::PlayerCursor, Vela::PlayerQTE, Vela::LocalVariables>(world);
    for (int i = 0; i < hotspots; ++i) {
        world.CreateObject("Hotspot")->AddComponent<Vela::Hotspot>();
    }
}

void TickStateHandler(benchmark::State& state, bool walkHotspotIcons) {
    Engine::Runtime runtime(VelaBench::QuietConfig());
    const auto hotspots = static_cast<int>(state.range(0));
    BuildScene(runtime.World(), hotspots);
    if (walkHotspotIcons) {
        if (Vela::SettingsManager* settings = Vela::KickStarter::settingsManager()) {
            settings->hotspotIconDisplay = Vela::HotspotIconDisplay::Always;
        }
    }
    runtime.Tick(2);
    const Vela::StateHandler* handler = Vela::KickStarter::stateHandler();
    if (handler == nullptr || handler->Hotspots().Count() != static_cast<size_t>(hotspots)) {
        state.SkipWithError("the scene did not start");
        return;
    }
    for (auto _ : state) {
        runtime.Tick();
    }
    state.counters["hotspots"] = static_cast<double>(hotspots);
}

void BM_StateHandlerTick(benchmark::State& state) {
    TickStateHandler(state, false);
}
void BM_StateHandlerTickWithHotspotIcons(benchmark::State& state) {
    TickStateHandler(state, true);
}

}  // namespace

BENCHMARK(BM_StateHandlerTick)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StateHandlerTickWithHotspotIcons)->Arg(1000)->Unit(benchmark::kMicrosecond);
