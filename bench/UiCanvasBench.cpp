// The UI's cost per frame: a screen canvas of 200 widgets (100 framed rows, each with a label,
// 2,000 characters of text in all) laid out and filled into the draw list, with the draw calls
// that list needs and what a steady frame allocates.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

constexpr int kRows = 100;
constexpr int kCharactersPerLabel = 20;

// One canvas with a column of framed labels, in a runtime of its own. Only one Runtime may exist
// at a time, so two of these cannot overlap. The pointers in labels are borrowed from the world
// inside runtime and end with it.
struct UiScene {
    Engine::Runtime runtime;
    std::vector<Engine::UiText*> labels;

    // Static because it supplies the argument for runtime while the struct is still being built. A
    // fixedFrameSeconds above 0 selects the manual clock, so warm-up ticks do not depend on the
    // machine's speed.
    static Engine::RuntimeConfig Config() {
        Engine::RuntimeConfig config;
        config.fixedFrameSeconds = 1.0 / 60.0;
        config.contentRoot = std::filesystem::temp_directory_path();
        config.screenWidth = 1280;
        // Leaves room for the whole column: 100 rows of 20, 99 gaps of 2 and 16 of padding come to
        // 2,214.
        config.screenHeight = 2400;
        return config;
    }

    UiScene() : runtime(Config()) {
        Engine::SceneObject* root = runtime.World().CreateObject("Canvas");
        root->AddComponent<Engine::RectTransform>();
        root->AddComponent<Engine::Canvas>();
        Engine::SceneObject* list = Child(*root, "List", {1, 1});
        auto* column = list->AddComponent<Engine::VerticalLayoutGroup>();
        column->spacing = 2;
        column->padding = {8, 8, 8, 8};
        for (int i = 0; i < kRows; ++i) {
            Engine::SceneObject* row = Child(*list, "Row", {0, 0});
            row->GetComponent<Engine::RectTransform>()->sizeDelta = {600, 20};
            auto* frame = row->AddComponent<Engine::UiImage>();
            frame->imageType = Engine::ImageType::Sliced;
            frame->border = {4, 4, 4, 4};
            Engine::SceneObject* label = Child(*row, "Label", {1, 1});
            auto* text = label->AddComponent<Engine::UiText>();
            std::string line = "Row " + std::to_string(i) + " of the list";
            // Pads to a fixed length: "Row 7 of the list" has 17 characters and gains three dots,
            // row 42 gains two.
            line.resize(kCharactersPerLabel, '.');
            text->text = line;
            text->fontSize = 14;
            labels.push_back(text);
        }
    }

    // anchorMin stays {0, 0} and max becomes anchorMax. With {1, 1} the anchors span the parent;
    // with {0, 0} they meet in a point, so a row needs the sizeDelta it is given afterwards.
    Engine::SceneObject* Child(Engine::SceneObject& parent, const char* name, Engine::Vector2 max) {
        Engine::SceneObject* object = runtime.World().CreateObject(name);
        object->transform.SetParent(&parent.transform, false);
        auto* rect = object->AddComponent<Engine::RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = max;
        rect->sizeDelta = {0, 0};
        return object;
    }

    // The same two calls in the same order as Runtime::Tick, without its input, physics, hooks and
    // rendering.
    void LayoutAndFill() {
        runtime.Ui().Layout();
        runtime.Ui().Fill(Engine::UiDrawList::Frame());
    }
};

void BM_UiLayoutAndFill(benchmark::State& state) {
    Engine::Log::SetStderrLevel(Engine::LogSeverity::Error);
    UiScene scene;
    scene.runtime.Tick(2);  // the glyphs are in the atlas and every list has its memory
    const bool changing = state.range(0) != 0;
    uint64_t allocations = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        if (changing) {
            // One label changes every frame, as a counter or a timer would.
            Engine::UiText* label = scene.labels[frames % scene.labels.size()];
            label->text[4] = static_cast<char>('0' + frames % 10);
        }
        // Counted around this call alone, so what the loop does before it stays out of the
        // allocation figure, though not out of the time.
        const uint64_t before = Bench::AllocationCount();
        scene.LayoutAndFill();
        allocations += Bench::AllocationCount() - before;
        ++frames;
    }
    // Batching runs once after the loop, on the list of the last frame, so its time and memory are
    // not in the results.
    std::vector<Engine::UiBatch> batches;
    Engine::UiDrawList::Frame().Batches(batches);
    size_t characters = 0;
    for (const Engine::UiText* label : scene.labels) {
        characters += label->text.size();
    }
    state.counters["widgets"] = static_cast<double>(scene.labels.size() * 2);
    state.counters["characters"] = static_cast<double>(characters);
    state.counters["quads"] = static_cast<double>(Engine::UiDrawList::Frame().Quads().size());
    state.counters["draw_calls"] = static_cast<double>(batches.size());
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

}  // namespace

BENCHMARK(BM_UiLayoutAndFill)->Arg(0)->Arg(1)->ArgName("changing")->Unit(benchmark::kMicrosecond);
