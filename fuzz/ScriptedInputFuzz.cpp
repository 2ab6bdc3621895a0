// Scripted input: a script of touches, taps, drags, buttons, axes and pointer events as the game
// reads it from --input, then played through the headless backend on every frame that has an
// event.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/input/HeadlessInput.h"
#include "engine/input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VelaFuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Engine::ScriptedInput script = Engine::ScriptedInput::Parse(text, "fuzz input");
    const auto& events = script.Events();
    VelaFuzz::Require(
        std::is_sorted(events.begin(), events.end(),
                       [](const auto& a, const auto& b) { return a.frame < b.frame; }),
        "events are kept in frame order");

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
    return 0;
}
