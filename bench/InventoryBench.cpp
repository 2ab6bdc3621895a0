// Item collections at size: stack-first Add and GetCount over 10,000 stacks of one item, where
// only the last stack has room, so every call walks the whole collection; and reading a save
// text whose one count splits into N stacks, which grows linearly with N.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "velakit/core/KickStarter.h"
#include "velakit/inventory/InvCollection.h"
#include "velakit/inventory/InventoryManager.h"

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

void BM_InventoryLoadSplitCount(benchmark::State& state) {
    Engine::Log::SetStderrLevel(Engine::LogSeverity::Error);
    Vela::InventoryManager manager;
    Vela::InvItem& coin = manager.items.emplace_back();
    coin.label = "Coin";
    coin.canCarryMultiple = true;
    coin.maxCount = 999;
    Vela::KickStarter::SetInventoryManager(&manager);
    const std::string text = "0:" + Engine::NumberText::FormatInt(state.range(0) * 999) + ":#:#:#";
    for (auto _ : state) {
        benchmark::DoNotOptimize(Vela::InvCollection::LoadData(text));
    }
    Vela::KickStarter::SetInventoryManager(nullptr);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InventoryLoadSplitCount)->RangeMultiplier(4)->Range(64, 8192)->Complexity();

}  // namespace
