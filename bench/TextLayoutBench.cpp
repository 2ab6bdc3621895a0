// Laying out 2,000 characters of text, changed and unchanged: time and heap allocations per
// layout (unchanged text must allocate nothing); and 200 panels with that text, filled and
// batched, then drawn by the GL renderer offscreen: time, draw calls and allocations per frame.
// Offscreen GL is Mesa's software rasteriser here, so the drawn figure is mostly the driver's.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/Runtime.h"
#include "engine/backends/Backends.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/services/Screen.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/Utf8.h"

namespace {

constexpr size_t kCharacters = 2000;
constexpr Engine::Vector2 kBox{600.0f, 0.0f};

// Menu-like prose with a coloured word and some Hebrew and Arabic, `kCharacters` code points.
std::string MakeText(const char* salt) {
    const std::vector<std::string> words = {
        "The",      "classroom",
        "door",     "is",
        "locked",   "<color=#ffcc00>key</color>",
        "drawer",   "\u05E9\u05DC\u05D5\u05DD",
        "clock",    "\u0645\u0631\u062D\u0628\u0627",
        "corridor", "escape",
        "12:45",    salt,
    };
    std::string text;
    size_t characters = 0;
    for (size_t i = 0; characters < kCharacters; ++i) {
        std::string word = words[(i * 7 + i / 3) % words.size()] + " ";
        characters += Engine::Utf8::CountCodePoints(word);
        text += word;
    }
    return text;
}

Engine::TextStyle Style() {
    Engine::TextStyle style;
    style.size = 18.0f;
    return style;
}

void ReportAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs/layout"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["characters"] = static_cast<double>(kCharacters);
}

void BM_TextLayoutChanged(benchmark::State& state) {
    Engine::Log::SetStderrLevel(Engine::LogSeverity::Error);
    const std::string texts[2] = {MakeText("north"), MakeText("south")};
    Engine::TextLayout layout;
    layout.Layout(texts[1], Style(), kBox);  // the atlas holds every glyph from here on
    size_t turn = 0;
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(layout.Layout(texts[turn], Style(), kBox));
        turn ^= 1;
    }
    ReportAllocations(state, before);
    state.counters["quads"] = static_cast<double>(layout.Quads().size());
}
BENCHMARK(BM_TextLayoutChanged)->Unit(benchmark::kMicrosecond);

void BM_TextLayoutUnchanged(benchmark::State& state) {
    Engine::Log::SetStderrLevel(Engine::LogSeverity::Error);
    const std::string text = MakeText("north");
    const Engine::TextStyle style = Style();
    Engine::TextLayout layout;
    layout.Layout(text, style, kBox);
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(layout.Layout(text, style, kBox));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_TextLayoutUnchanged)->Unit(benchmark::kNanosecond);

// 200 panels in a grid, each with a word, and the 2,000 characters over them: the quads a busy
// menu hands the renderer.
void FillMenu(Engine::UiDrawList& list, const Engine::TextLayout& prose,
              const Engine::TextLayout& label) {
    list.Clear();
    list.BeginCanvas();
    for (int i = 0; i < 200; ++i) {
        const float x = static_cast<float>(i % 20) * 64.0f;
        const float y = static_cast<float>(i / 20) * 72.0f;
        Engine::UiQuad panel;
        panel.rect = {x, y, 60.0f, 68.0f};
        panel.color = {0.2f, 0.2f, 0.3f, 0.8f};
        list.Add(panel);
        label.AppendTo(list, {x + 4.0f, y + 4.0f}, Engine::Color::White(), panel.rect);
    }
    prose.AppendTo(list, {20.0f, 20.0f});
}

// The engine's side of a frame without a driver: filling the list and batching it.
void BM_UiFillAndBatch(benchmark::State& state) {
    Engine::Log::SetStderrLevel(Engine::LogSeverity::Error);
    Engine::TextLayout prose;
    prose.Layout(MakeText("north"), Style(), {1240.0f, 0.0f});
    Engine::TextLayout label;
    label.Layout("Item", Style(), {52.0f, 0.0f});
    Engine::UiDrawList list;
    std::vector<Engine::UiBatch> batches;
    FillMenu(list, prose, label);
    list.Batches(batches);
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        FillMenu(list, prose, label);
        list.Batches(batches);
        benchmark::DoNotOptimize(batches.data());
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["draw calls"] = static_cast<double>(batches.size());
    state.counters["quads"] = static_cast<double>(list.Quads().size());
}
BENCHMARK(BM_UiFillAndBatch)->Unit(benchmark::kMicrosecond);

void BM_UiDrawOffscreen(benchmark::State& state) {
    Engine::Log::SetStderrLevel(Engine::LogSeverity::Error);
    Engine::RuntimeConfig config;
    config.fixedFrameSeconds = 1.0 / 60.0;
    Engine::Runtime runtime(config);
    Engine::Screen::SetSize(1280, 720);
    if (!Engine::InstallBackends(runtime, Engine::BackendKind::Offscreen, "bench")) {
        state.SkipWithError("no offscreen GL context here");
        return;
    }
    Engine::Renderer& renderer = *Engine::ActiveRenderer();
    Engine::TextLayout prose;
    prose.Layout(MakeText("north"), Style(), {1240.0f, 0.0f});
    Engine::TextLayout label;
    label.Layout("Item", Style(), {52.0f, 0.0f});
    Engine::UiDrawList& list = Engine::UiDrawList::Frame();
    // The first frames upload the atlas, size the buffers and let the driver build its shaders.
    for (int frame = 0; frame < 3; ++frame) {
        FillMenu(list, prose, label);
        renderer.RenderFrame();
        renderer.EndFrame();
    }
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        FillMenu(list, prose, label);
        renderer.RenderFrame();
        renderer.EndFrame();
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["draw calls"] = static_cast<double>(renderer.UiDrawCalls());
    state.counters["quads"] = static_cast<double>(list.Quads().size());
    list.Clear();
    Engine::ShutdownBackends(runtime);
}
BENCHMARK(BM_UiDrawOffscreen)->Unit(benchmark::kMicrosecond);

}  // namespace
