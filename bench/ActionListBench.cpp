// The list engine: many running lists stepping through instant and one-frame actions, one engine
// frame each iteration; and a long chain of actions skipped in one go.
#include <benchmark/benchmark.h>

#include "BenchScene.h"

#include <memory>
#include <vector>

#include "engine/Runtime.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "velakit/Velakit.h"
#include "velakit/actions/Action.h"
#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/actions/Cutscene.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/scenes/MultiSceneChecker.h"
#include "velakit/scenes/SceneSettings.h"

namespace {

class InstantStep final : public Vela::Action {
public:
    float Run() override { return 0; }
    void Skip() override {}
};

// Polled once at the end of the frame it starts in, then done.
class OneFrameStep final : public Vela::Action {
public:
    float Run() override {
        isRunning = !isRunning;
        return isRunning ? defaultPauseTime : 0;
    }
    void Skip() override {}
};

void BuildScene(Engine::SceneWorld& world) {
    VelaBench::BuildGameEngine(world);
}

struct BenchRuntime {
    BenchRuntime() : runtime(Config()) {
        BuildScene(runtime.World());
        runtime.Tick(2);
    }
    static Engine::RuntimeConfig Config() { return VelaBench::QuietConfig(); }
    Engine::Runtime runtime;
};

// Each list runs instant, one-frame, instant, one-frame and loops back to its start, so every
// frame each list finishes one one-frame action, runs an instant one and starts the next.
void BM_RunningListsPerFrame(benchmark::State& state) {
    BenchRuntime bench;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* list = bench.runtime.World().CreateObject("List")->AddComponent<Vela::Cutscene>();
        list->actionListType = Vela::ActionListType::RunInBackground;
        Vela::ActionEnd loop;
        loop.resultAction = Vela::ResultAction::RunCutscene;
        loop.linkedCutscene = list;
        auto last = std::make_shared<OneFrameStep>();
        last->endings = {loop};
        list->actions = {std::make_shared<InstantStep>(), std::make_shared<OneFrameStep>(),
                         std::make_shared<InstantStep>(), last};
        list->Interact();
    }
    bench.runtime.Tick(4);
    const Vela::ActionListManager* lists = Vela::KickStarter::actionListManager();
    if (lists == nullptr || lists->ActiveLists().size() != static_cast<size_t>(count)) {
        state.SkipWithError("the lists did not start");
        return;
    }
    for (auto _ : state) {
        bench.runtime.Tick();
    }
    state.counters["lists"] = static_cast<double>(count);
}

// One list of instant actions skipped from the start: every action through Skip, in one call.
void BM_SkipChain(benchmark::State& state) {
    BenchRuntime bench;
    auto* list = bench.runtime.World().CreateObject("Chain")->AddComponent<Vela::Cutscene>();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        list->actions.push_back(std::make_shared<InstantStep>());
    }
    for (auto _ : state) {
        list->Skip(0);
        state.PauseTiming();
        list->Kill();
        state.ResumeTiming();
    }
    state.counters["actions"] = static_cast<double>(count);
}

}  // namespace

BENCHMARK(BM_RunningListsPerFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkipChain)->Arg(10000)->Unit(benchmark::kMicrosecond);
