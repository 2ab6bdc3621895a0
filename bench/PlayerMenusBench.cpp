// The menu pass: PlayerMenus' per-frame update over 20 menus of 10 elements each, 3 of them
// visible on their own scene canvases, and the whole frame with the state handler driving it,
// in the same run. Both count the heap allocations of the steady state (expected: none).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "BenchScene.h"
#include "bench/AllocationCounter.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "velakit/dialogue/Dialog.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/interaction/PlayerInteraction.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/MenuElement.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/save/ConstantID.h"

namespace {

constexpr int kMenus = 20;
constexpr int kElements = 10;
constexpr int kVisible = 3;

// The least an element does each frame: brings its one slot's contents up to date.
class BenchElement final : public Vela::MenuElement {
public:
    void PreDisplay(int32_t slot, int32_t languageNumber, bool isActive) override {
        shown_ += slot + languageNumber + (isActive ? 1 : 0);
    }
    int64_t shown_ = 0;
};

/// 20 scene-canvas menus, the first three on; false when the set-up failed.
bool BuildMenus(Engine::SceneWorld& world, Vela::PlayerMenus& menus) {
    Engine::TypeRegistry& types = Engine::Types();
    if (!types.Contains("BenchElement")) {
        types.Register<BenchElement>("BenchElement");
    }
    for (int m = 0; m < kMenus; ++m) {
        Engine::SceneObject* canvasObject = world.CreateObject("MenuCanvas");
        canvasObject->AddComponent<Engine::RectTransform>();
        canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Vela::ConstantID>()->SetConstantID(9000 + m);

        auto menu = std::make_unique<Vela::Menu>();
        menu->title = "Bench" + std::to_string(m);
        menu->SetID(m);
        menu->menuSource = Vela::MenuSource::UiInScene;
        menu->canvasID = 9000 + m;
        for (int e = 0; e < kElements; ++e) {
            auto element = std::make_unique<BenchElement>();
            element->ID = e;
            element->title = "Element" + std::to_string(e);
            menu->elements.push_back(std::move(element));
        }
        Vela::Menu* registered = menus.RegisterCustomMenu(std::move(menu));
        registered->LoadUI(true);
        if (registered->RuntimeCanvas() == nullptr) {
            return false;
        }
        if (m < kVisible ? !registered->TurnOn(false) : (registered->DisableUI(), false)) {
            return false;
        }
    }
    return true;
}

template <class Step>
void RunMenus(benchmark::State& state, Step step) {
    Engine::Runtime runtime(VelaBench::QuietConfig());
    VelaBench::BuildGameEngine<Vela::Dialog, Vela::PlayerInput, Vela::PlayerInteraction>(
        runtime.World());
    runtime.Tick(2);
    Vela::PlayerMenus* menus = Vela::KickStarter::playerMenus();
    if (menus == nullptr || !BuildMenus(runtime.World(), *menus)) {
        state.SkipWithError("the menus were not set up");
        return;
    }
    runtime.Tick(3);  // the first frames lay the canvases out and warm the caches
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = Bench::AllocationCount();
        step(runtime, *menus);
        allocations += Bench::AllocationCount() - before;
    }
    state.counters["menus"] = kMenus;
    state.counters["visible"] = kVisible;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_PlayerMenusUpdate(benchmark::State& state) {
    RunMenus(state, [](Engine::Runtime&, Vela::PlayerMenus& menus) { menus.UpdateAllMenus(); });
}

void BM_StateHandlerTickWithMenus(benchmark::State& state) {
    RunMenus(state, [](Engine::Runtime& runtime, Vela::PlayerMenus&) { runtime.Tick(); });
}

}  // namespace

BENCHMARK(BM_PlayerMenusUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StateHandlerTickWithMenus)->Unit(benchmark::kMicrosecond);
