// Item collections at size: stack-first Add and GetCount over 10,000 stacks of one item, where
// only the last stack has room, so every call walks the whole collection.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "velakit/inventory/InvCollection.h"

namespace {

constexpr int kStacks = 10000;

struct Filled {
    Vela::InvItem item;
    Vela::InvCollection collection;
    Vela::InvInstancePtr last;

    Filled() {
        item.id = 0;
        item.label = "Coin";
        item.canCarryMultiple = true;
        item.maxCount = 999;
        for (int i = 0; i < kStacks; ++i) {
            last = collection.AddToEnd(std::make_shared<Vela::InvInstance>(&item, 999));
        }
        last->SetCount(500);
    }
};

void BM_InventoryAdd(benchmark::State& state) {
    Engine::Log::SetStderrLevel(Engine::LogSeverity::Error);
    Filled filled;
    auto one = std::make_shared<Vela::InvInstance>(&filled.item, 1);
    for (auto _ : state) {
        one->SetCount(1);
        benchmark::DoNotOptimize(filled.collection.Add(one));
        filled.last->SetCount(500);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InventoryAdd);

void BM_InventoryGetCount(benchmark::State& state) {
    Engine::Log::SetStderrLevel(Engine::LogSeverity::Error);
    Filled filled;
    for (auto _ : state) {
        benchmark::DoNotOptimize(filled.collection.GetCount(0, true));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InventoryGetCount);

}  // namespace
