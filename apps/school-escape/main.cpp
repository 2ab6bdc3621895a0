// The school game: plays the bundled content in a window, or headless for tests and replays.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/backends/Backends.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/input/HeadlessInput.h"
#include "engine/input/InputSettings.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/SchoolGame.h"
#include "velakit/Velakit.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTitle = "School Escape";
// Frames a headless demonstration keeps running after its last scripted input, so the effects
// of that input (a list that runs, a scene that loads) play out.
constexpr uint64_t kDemoTailFrames = 120;

struct Screenshot {
    uint64_t frame = 0;
    std::string path;
};

bool ParseScreenshot(const std::string& text, Screenshot& out) {
    const auto colon = text.find(':');
    int64_t frame = 0;
    if (colon == std::string::npos ||
        !Engine::NumberText::TryParseInt(std::string_view(text).substr(0, colon), frame) ||
        frame < 1 || colon + 1 >= text.size()) {
        return false;
    }
    out.frame = static_cast<uint64_t>(frame);
    out.path = text.substr(colon + 1);
    return true;
}

fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return fs::path(xdg) / "school-escape";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / "school-escape";
    }
    return fs::current_path() / "school-escape-data";
}

bool TakeScreenshot(const std::string& path) {
    Engine::Renderer* renderer = Engine::ActiveRenderer();
    Engine::Image image;
    if (renderer == nullptr || !renderer->CaptureScreen(image)) {
        Engine::Log::Error("Could not capture the screen for " + path + ".");
        return false;
    }
    const std::string extension = fs::path(path).extension().string();
    const bool ok = (extension == ".jpg" || extension == ".jpeg")
                        ? Engine::WriteJpeg(path, image, 90)
                        : Engine::WritePng(path, image);
    if (!ok) {
        Engine::Log::Error("Could not write the screenshot " + path + ".");
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"School Escape: a touch-driven first-person escape game."};
    bool headless = false;
    int64_t frames = -1;
    double dt = 0;
    std::string inputFile;
    std::string dataDir;
    uint64_t seed = 0;
    std::string contentDir = VELA_CONTENT_DIR;
    std::string logLevel = "info";
    std::vector<std::string> screenshotRequests;
    bool checkContent = false;
    app.add_flag("--headless", headless, "Run without a window");
    app.add_option("--frames", frames, "Run this many frames, then exit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--dt", dt, "Fixed frame step in seconds (deterministic runs)")
        ->check(CLI::Range(0.0001, 1.0));
    app.add_option("--input", inputFile, "Scripted input file (touches and buttons by frame)")
        ->check(CLI::ExistingFile);
    app.add_option("--data-dir", dataDir, "Folder for saves and preferences");
    app.add_option("--seed", seed, "Seed of the random numbers");
    app.add_option("--content", contentDir, "Content folder")->check(CLI::ExistingDirectory);
    app.add_option("--log-level", logLevel, "debug, info, warning, error or off")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}));
    app.add_option("--screenshot", screenshotRequests,
                   "FRAME:PATH, a PNG or JPEG after that frame");
    app.add_flag("--check-content", checkContent,
                 "Check every content file, print each problem, and exit (1 if any)");
    CLI11_PARSE(app, argc, argv);

    Engine::LogSeverity severity = Engine::LogSeverity::Info;
    Engine::Log::ParseSeverity(logLevel, severity);
    Engine::Log::SetStderrLevel(severity);

    std::vector<Screenshot> screenshots;
    for (const std::string& request : screenshotRequests) {
        Screenshot shot;
        if (!ParseScreenshot(request, shot)) {
            std::fprintf(stderr, "--screenshot wants FRAME:PATH with FRAME 1 or more, got '%s'\n",
                         request.c_str());
            return 2;
        }
        screenshots.push_back(shot);
    }

    const Engine::BackendKind backend = Engine::ChooseBackend(headless, !screenshots.empty());
    const bool runsHeadless = backend != Engine::BackendKind::Window;
    if (!headless && runsHeadless) {
        Engine::Log::Info("No display found: running headless.");
    }

    Engine::TypeRegistry& types = Engine::Types();
    Engine::RegisterEngineTypes(types);
    Vela::RegisterTypes(types);
    Game::RegisterTypes(types);

    if (checkContent) {
        const Engine::ContentReport report = Engine::CheckContent(contentDir);
        if (report.Empty()) {
            std::printf("Content in %s: no problems.\n", contentDir.c_str());
            return 0;
        }
        std::printf("%s", report.ToString().c_str());
        std::printf("%zu problem(s) in %s\n", report.Count(), contentDir.c_str());
        return 1;
    }

    Engine::RuntimeConfig config;
    config.contentRoot = contentDir;
    config.dataDir = dataDir.empty() ? DefaultDataDir() : fs::path(dataDir);
    config.seed = seed;
    config.fixedFrameSeconds = dt > 0 ? dt : (runsHeadless ? 1.0 / 60.0 : 0.0);
    Engine::Runtime runtime(config);

    if (!Engine::InstallBackends(runtime, backend, kTitle)) {
        Engine::Log::Error("Could not start the window and renderer.");
        return 1;
    }

    // Scripted input: the given file, or in a headless run the content's demonstration.
    Engine::ScriptedInput script;
    bool scripted = false;
    if (!inputFile.empty()) {
        script = Engine::ScriptedInput::LoadFile(inputFile);
        if (!script.Errors().empty()) {
            Engine::Log::Error("The input file " + inputFile + " has problems; see above.");
            return 2;
        }
        scripted = true;
    } else if (runsHeadless) {
        const fs::path demo = fs::path(contentDir) / "demo-input.json";
        if (fs::exists(demo)) {
            script = Engine::ScriptedInput::LoadFile(demo.string());
            scripted = true;
        }
    }
    if (scripted || runsHeadless) {
        runtime.SetInput(std::make_unique<Engine::HeadlessInput>(script));
    }
    if (Engine::InputService* input = runtime.Input()) {
        input->SetSettings(
            Engine::InputSettings::LoadFile((fs::path(contentDir) / "input.json").string()));
    }

    if (runtime.Scenes().SceneCountInBuild() == 0) {
        Engine::Log::Error("The content folder " + contentDir + " lists no scenes.");
        return 1;
    }
    if (!runtime.Scenes().Load(runtime.Scenes().BuildList().front().index)) {
        return 1;
    }

    uint64_t lastFrame = 0;  // 0: until the window closes
    if (frames >= 0) {
        lastFrame = static_cast<uint64_t>(frames);
    } else if (runsHeadless) {
        lastFrame = script.LastFrame() + kDemoTailFrames;
    }
    for (const Screenshot& shot : screenshots) {
        lastFrame = std::max(lastFrame, runsHeadless ? shot.frame : lastFrame);
    }

    bool screenshotsOk = true;
    while (lastFrame == 0 || Engine::Time::FrameCount() < lastFrame) {
        runtime.Tick();
        const uint64_t frame = Engine::Time::FrameCount();
        for (const Screenshot& shot : screenshots) {
            if (shot.frame == frame) {
                screenshotsOk = TakeScreenshot(shot.path) && screenshotsOk;
            }
        }
        const Engine::InputService* input = runtime.Input();
        if (Engine::BackendQuitRequested() || (input != nullptr && input->QuitRequested()) ||
            runtime.QuitRequested()) {
            break;
        }
    }
    Engine::Log::Info("Ran " + std::to_string(Engine::Time::FrameCount()) + " frames" +
                      (runsHeadless ? " headless." : "."));
    Engine::ShutdownBackends(runtime);
    return screenshotsOk ? 0 : 1;
}
