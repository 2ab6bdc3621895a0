// Scripted input: a script as the game reads it from --input, played by the headless backend on
// every frame that has an event; and a script the game would accept (no errors) that ends within
// ten seconds is also played in the bundled game, as `school-escape --headless --input` plays
// it, so its touches reach the framework's input, interaction and ray casts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "FuzzGame.h"
#include "FuzzSupport.h"
#include "engine/input/HeadlessInput.h"
#include "engine/input/InputSettings.h"
#include "engine/input/ScriptedInput.h"

namespace {

// Scripts that end later are not played in the game: ten seconds at 60 frames a second, long
// enough for the bundled demonstration.
constexpr uint64_t kGameFrames = 600;

void PlayBackend(const Engine::ScriptedInput& script) {
    const auto& events = script.Events();
    Engine::HeadlessInput input(script);
    for (size_t i = 0; i < events.size(); ++i) {
        const Engine::ScriptedInput::Event& event = events[i];
        if (i + 1 < events.size() && events[i + 1].frame == event.frame) {
            continue;
        }
        input.Poll(event.frame);
        for (int32_t t = 0; t < input.TouchCount(); ++t) {
            input.GetTouch(t);
        }
        input.PointerPosition();
        input.PointerButton(0);
        if (!event.name.empty()) {
            input.Button(event.name);
            input.Axis(event.name);
        }
    }
}

void PlayGame(const Engine::ScriptedInput& script) {
    static const std::filesystem::path content = VelaFuzz::GameContentFolder();
    static const Engine::InputSettings settings =
        Engine::InputSettings::LoadFile((content / "input.json").string());
    VelaFuzz::GameRuntime game(content);
    Engine::Runtime& runtime = game.Get();
    runtime.SetInput(std::make_unique<Engine::HeadlessInput>(script));
    runtime.Input()->SetSettings(settings);
    runtime.Scenes().Load(runtime.Scenes().BuildList().front().index);
    runtime.Tick(static_cast<int>(script.LastFrame()) + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VelaFuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Engine::ScriptedInput script = Engine::ScriptedInput::Parse(text, "fuzz input");
    const auto& events = script.Events();
    VelaFuzz::Require(
        std::is_sorted(events.begin(), events.end(),
                       [](const auto& a, const auto& b) { return a.frame < b.frame; }),
        "events are kept in frame order");
    PlayBackend(script);
    if (script.Errors().empty() && !script.Empty() && script.LastFrame() < kGameFrames) {
        PlayGame(script);
    }
    return 0;
}
