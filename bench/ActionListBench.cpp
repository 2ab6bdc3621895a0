// The list engine: many running lists stepping through instant and one-frame actions, one engine
// frame each iteration, beside the same lists written as Lua coroutines; starting and ending
// many lists; and a long chain of actions skipped in one go.
#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "LuaListReference.h"

#include <chrono>
#include <memory>
#include <vector>

#include "engine/Runtime.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "velakit/Velakit.h"
#include "velakit/actions/Action.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/actions/Cutscene.h"
#include "velakit/actions/RuntimeActionList.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/core/AdvGame.h"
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

// Runs until the list is stopped, polled at the end of every frame.
class EndlessStep final : public Vela::Action {
public:
    float Run() override {
        isRunning = true;
        return defaultPauseTime;
    }
    void Skip() override {}
};

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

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
void StartLoopingLists(BenchRuntime& bench, int count) {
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
}

bool ListsRunning(int count) {
    const Vela::ActionListManager* lists = Vela::KickStarter::actionListManager();
    return lists != nullptr && lists->ActiveLists().size() == static_cast<size_t>(count);
}

void BM_RunningListsPerFrame(benchmark::State& state) {
    BenchRuntime bench;
    const auto count = static_cast<int>(state.range(0));
    StartLoopingLists(bench, count);
    if (!ListsRunning(count)) {
        state.SkipWithError("the lists did not start");
        return;
    }
    for (auto _ : state) {
        bench.runtime.Tick();
    }
    state.counters["lists"] = static_cast<double>(count);
}

// The same workload as the framework's lists and as Lua coroutines resumed from C, frame by frame
// in turn, so both see the same machine. The time is the framework's frame; the counters give
// each side's cost per list and the Lua frame's cost over the framework's.
void BM_RunningListsVersusLua(benchmark::State& state) {
    BenchRuntime bench;
    const auto count = static_cast<int>(state.range(0));
    StartLoopingLists(bench, count);
    VelaBench::LuaListReference lua(count);
    if (!ListsRunning(count) || lua.Waiting() != static_cast<size_t>(count)) {
        state.SkipWithError("the lists did not start");
        return;
    }
    double framework = 0;
    double reference = 0;
    bool luaOk = true;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        bench.runtime.Tick();
        const double frame = SecondsSince(start);
        const Clock::time_point luaStart = Clock::now();
        luaOk = lua.Frame() && luaOk;
        reference += SecondsSince(luaStart);
        framework += frame;
        state.SetIterationTime(frame);
    }
    if (!luaOk || !ListsRunning(count)) {
        state.SkipWithError("a list stopped");
        return;
    }
    const double perList = 1e9 / (static_cast<double>(state.iterations()) * count);
    state.counters["framework_ns_per_list"] = framework * perList;
    state.counters["lua_ns_per_list"] = reference * perList;
    state.counters["lua_over_framework"] = framework > 0 ? reference / framework : 0;
}

// Starting and ending many lists: blocking, skippable scene lists each on its own object, and
// instances of as many assets, each waiting until it is stopped. Per-list costs should not grow
// with the number already running.
std::vector<Vela::Cutscene*> MakeSceneLists(BenchRuntime& bench, int count) {
    std::vector<Vela::Cutscene*> lists;
    lists.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto* list = bench.runtime.World().CreateObject("List")->AddComponent<Vela::Cutscene>();
        list->actions = {std::make_shared<EndlessStep>()};
        lists.push_back(list);
    }
    return lists;
}

std::vector<std::unique_ptr<Vela::ActionListAsset>> MakeAssets(int count) {
    std::vector<std::unique_ptr<Vela::ActionListAsset>> assets;
    assets.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto asset = std::make_unique<Vela::ActionListAsset>();
        asset->name = "Asset";
        asset->actions = {std::make_shared<EndlessStep>()};
        assets.push_back(std::move(asset));
    }
    return assets;
}

void CountLists(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_list"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

bool InstancesRunning(int count) {
    const Vela::ActionListAssetManager* assets = Vela::KickStarter::actionListAssetManager();
    return assets != nullptr && assets->ActiveLists().size() == static_cast<size_t>(count);
}

// The starts of `count` lists, timed, each time from none running; `startAll` returns the lists
// it started and `running(n)` says whether n run.
template <class StartAll, class Running>
void TimeStarts(benchmark::State& state, BenchRuntime& bench, int count, StartAll&& startAll,
                Running&& running) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        startAll();
        state.SetIterationTime(SecondsSince(start));
        if (!running(count)) {
            state.SkipWithError("the lists did not start");
            return;
        }
        Vela::ActionListManager::KillAll();
        Vela::KickStarter::actionListManager()->PurgeLists();
        bench.runtime.Tick();
    }
    CountLists(state, count);
}

// The ends of `count` running lists, timed with the frame that frees them: `end` stops one.
template <class StartAll, class End, class Running>
void TimeTeardowns(benchmark::State& state, BenchRuntime& bench, int count, StartAll&& startAll,
                   End&& end, Running&& running) {
    for (auto _ : state) {
        const std::vector<Vela::ActionList*> lists = startAll();
        if (!running(count)) {
            state.SkipWithError("the lists did not start");
            return;
        }
        const Clock::time_point start = Clock::now();
        for (Vela::ActionList* list : lists) {
            end(*list);
        }
        bench.runtime.Tick();
        state.SetIterationTime(SecondsSince(start));
        if (!running(0)) {
            state.SkipWithError("the lists did not end");
            return;
        }
    }
    CountLists(state, count);
}

std::vector<Vela::ActionList*> StartSceneLists(const std::vector<Vela::Cutscene*>& lists) {
    std::vector<Vela::ActionList*> started;
    for (Vela::Cutscene* list : lists) {
        list->Interact();
        started.push_back(list);
    }
    return started;
}

std::vector<Vela::ActionList*> RunAssets(
    const std::vector<std::unique_ptr<Vela::ActionListAsset>>& assets) {
    std::vector<Vela::ActionList*> instances;
    for (const auto& asset : assets) {
        instances.push_back(Vela::AdvGame::RunActionListAsset(asset.get()));
    }
    return instances;
}

void BM_SceneListStart(benchmark::State& state) {
    BenchRuntime bench;
    const auto count = static_cast<int>(state.range(0));
    const std::vector<Vela::Cutscene*> lists = MakeSceneLists(bench, count);
    TimeStarts(
        state, bench, count, [&] { StartSceneLists(lists); }, ListsRunning);
}

// Each list is killed and its object destroyed.
void BM_SceneListTeardown(benchmark::State& state) {
    BenchRuntime bench;
    const auto count = static_cast<int>(state.range(0));
    TimeTeardowns(
        state, bench, count, [&] { return StartSceneLists(MakeSceneLists(bench, count)); },
        [](Vela::ActionList& list) {
            list.Kill();
            Engine::Destroy(&list.Owner());
        },
        ListsRunning);
}

void BM_AssetListStart(benchmark::State& state) {
    BenchRuntime bench;
    const auto count = static_cast<int>(state.range(0));
    const std::vector<std::unique_ptr<Vela::ActionListAsset>> assets = MakeAssets(count);
    TimeStarts(
        state, bench, count, [&] { RunAssets(assets); }, InstancesRunning);
}

// Each instance is killed, which destroys its object.
void BM_AssetListTeardown(benchmark::State& state) {
    BenchRuntime bench;
    const auto count = static_cast<int>(state.range(0));
    const std::vector<std::unique_ptr<Vela::ActionListAsset>> assets = MakeAssets(count);
    TimeTeardowns(
        state, bench, count, [&] { return RunAssets(assets); },
        [](Vela::ActionList& instance) { instance.Kill(); }, InstancesRunning);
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

// Counts of lists from 10 to 10,000, timed by hand.
void TenToTenThousand(benchmark::internal::Benchmark* benchmark) {
    benchmark->RangeMultiplier(10)->Range(10, 10000)->UseManualTime()->Unit(
        benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_RunningListsPerFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunningListsVersusLua)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneListStart)->Apply(TenToTenThousand);
BENCHMARK(BM_SceneListTeardown)->Apply(TenToTenThousand);
BENCHMARK(BM_AssetListStart)->Apply(TenToTenThousand);
BENCHMARK(BM_AssetListTeardown)->Apply(TenToTenThousand);
BENCHMARK(BM_SkipChain)->Arg(10000)->Unit(benchmark::kMicrosecond);
