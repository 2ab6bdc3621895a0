// The main thread's share of saving and loading a large game (bench/LargeSaveState.h) through
// the save system's file handler in a temporary folder. Saving: copying the state for the worker
// and starting it; the worker's text building and crash-safe write are timed apart, for
// reference. Loading: reading the file and both of its parts. Goal: each main-thread figure
// well within a 16 ms frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/LargeSaveState.h"
#include "engine/core/Log.h"
#include "velakit/save/FileFormatHandler_Binary.h"
#include "velakit/save/SaveFileHandler_SystemFile.h"
#include "velakit/save/SaveFileText.h"
#include "velakit/save/SaveOperation.h"

namespace {

namespace fs = std::filesystem;

// The format and handler are held by shared_ptr, so each job copied from here shares ownership of
// them. Member order matters: the constructor body uses format and folder, which their
// initializers have already set.
struct Fixture {
    std::shared_ptr<const Vela::FileFormatHandler_Binary> format =
        std::make_shared<const Vela::FileFormatHandler_Binary>();
    fs::path folder = fs::temp_directory_path() / "vela-bench-savesystem";
    std::shared_ptr<Vela::SaveFileHandler_SystemFile> handler;
    VelaBench::LargeState state;
    Vela::SaveFile saveFile;

    Fixture() {
        Engine::Log::SetStderrLevel(Engine::LogSeverity::Error);
        VelaBench::WarmHeap();
        fs::create_directories(folder);
        Vela::SaveSettings settings;
        settings.saveFileName = "bench";
        handler = std::make_shared<Vela::SaveFileHandler_SystemFile>(folder, settings,
                                                                     format->GetSaveExtension());
        state = VelaBench::MakeState(*format);
        // The name comes from the handler with the same ID and extension, so the saves and the
        // load benchmark all work on one file.
        saveFile = Vela::SaveFile(
            1, 0, "Bench", handler->GetSaveFilename(1, 0, format->GetSaveExtension()).string(), "",
            0);
    }

    // Every call copies the save data and the scene list out of the fixture, so jobs can be
    // consumed while the fixture stays unchanged.
    Vela::SaveOperation::Job Job() const {
        return {saveFile, state.save, state.levels, format, handler};
    }
};

// Built on the first call and then shared by the benchmarks; each calls it before its loop, so the
// set-up is never timed.
const Fixture& Prepared() {
    static const Fixture fixture;
    return fixture;
}

void BM_SaveMainThread(benchmark::State& state) {
    const Fixture& fixture = Prepared();
    for (auto _ : state) {
        auto operation = std::make_unique<Vela::SaveOperation>(fixture.Job(), true);
        // Only the job's copy and the operation's start have been timed by now; waiting for the
        // worker stays out of the figure.
        state.PauseTiming();
        operation->Wait();
        if (operation->Poll() != Vela::SaveOperation::State::Succeeded) {
            state.SkipWithError(operation->Message().c_str());
        }
        // Destroyed while the clock is stopped, so the clean-up is not counted and no operation
        // outlives its iteration.
        operation.reset();
        state.ResumeTiming();
    }
}

void BM_SaveOnWorker(benchmark::State& state) {
    const Fixture& fixture = Prepared();
    for (auto _ : state) {
        // The copy belongs to the main thread's figure, so it is made off the clock and then moved
        // into the operation.
        state.PauseTiming();
        Vela::SaveOperation::Job job = fixture.Job();
        state.ResumeTiming();
        Vela::SaveOperation operation(std::move(job), true);
        operation.Wait();
    }
}

void BM_LoadMainThread(benchmark::State& state) {
    const Fixture& fixture = Prepared();
    { Vela::SaveOperation written(fixture.Job(), false); }
    for (auto _ : state) {
        // A failed load gives no value; value_or then passes on empty text, and the check below
        // decides whether the parts read back.
        const std::optional<std::string> text = fixture.handler->Load(fixture.saveFile, false);
        auto main = Vela::SaveFileText::ExtractMainData(text.value_or(""), *fixture.format);
        auto levels = Vela::SaveFileText::ExtractSceneData(text.value_or(""), *fixture.format);
        if (!main || !levels || levels->size() != static_cast<size_t>(VelaBench::kScenes)) {
            state.SkipWithError("the save did not read back");
        }
        benchmark::DoNotOptimize(main);
        benchmark::DoNotOptimize(levels);
    }
}

}  // namespace

BENCHMARK(BM_SaveMainThread)->Unit(benchmark::kMillisecond);
// The work runs on another thread while this one waits, so wall time is measured instead of this
// thread's CPU time.
BENCHMARK(BM_SaveOnWorker)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadMainThread)->Unit(benchmark::kMillisecond);
