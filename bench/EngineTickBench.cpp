// The cost of one engine frame with many live components: the yardstick the framework's own
// per-frame work is held against.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace {

// The override has an empty body, so a frame pays for reaching the hook but for no work inside it;
// NoHooks overrides nothing and gives the figure to compare with.
class EmptyUpdate : public Engine::Component {
protected:
    void OnUpdate() override {}
};

class NoHooks : public Engine::Component {};

template <class T>
void TickWith(benchmark::State& state) {
    Engine::Log::SetStderrLevel(Engine::LogSeverity::Error);
    Engine::RuntimeConfig config;
    config.fixedFrameSeconds = 1.0 / 60.0;
    config.contentRoot = std::filesystem::temp_directory_path();
    Engine::Runtime runtime(config);
    const auto objects = static_cast<int>(state.range(0));
    const auto perObject = static_cast<int>(state.range(1));
    for (int i = 0; i < objects; ++i) {
        Engine::SceneObject* object = runtime.World().CreateObject("Object");
        for (int c = 0; c < perObject; ++c) {
            object->AddComponent<T>();
        }
    }
    runtime.Tick(2);  // starts, and the first walk that drops unused hooks
    for (auto _ : state) {
        runtime.Tick();
    }
    state.counters["components"] = static_cast<double>(objects * perObject);
    // An item is one component in one frame: 1000 objects of 10 count 10,000 per iteration, which
    // makes rates comparable between sizes.
    state.SetItemsProcessed(state.iterations() * objects * perObject);
}

void BM_TickEmptyUpdates(benchmark::State& state) {
    TickWith<EmptyUpdate>(state);
}
void BM_TickComponentsWithoutHooks(benchmark::State& state) {
    TickWith<NoHooks>(state);
}

}  // namespace

// The sizes are 10,000 and 1,000 components, to show how the frame's cost grows with their number;
// the run without hooks below repeats the larger.
BENCHMARK(BM_TickEmptyUpdates)->Args({1000, 10})->Args({100, 10})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickComponentsWithoutHooks)->Args({1000, 10})->Unit(benchmark::kMicrosecond);
