/*
 * Replays scripted events into the shared input state. Poll applies the events that are due, in
 * script order, and only then starts the frame on that state. Apply passes each event to the
 * matching state call, and events the state refuses become log warnings instead of stopping the
 * replay.
 */
#include "engine/input/HeadlessInput.h"

#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace Engine {

void HeadlessInput::SetScript(ScriptedInput script) {
    script_ = std::move(script);
    // The names already warned about are kept, so a new script does not repeat those warnings.
    next_ = 0;
    state_.Clear();
}

void HeadlessInput::Poll(uint64_t frame) {
    const auto& events = script_.Events();
    // Stops at the first event still in the future, so events must be in frame order. With events
    // at frames 3, 5 and 9, Poll(6) applies the first two and leaves next_ at 2.
    while (next_ < events.size() && events[next_].frame <= frame) {
        Apply(events[next_++]);
    }
    state_.StartFrame(Time::UnscaledDeltaTime());
}

void HeadlessInput::Apply(const ScriptedInput::Event& event) {
    using Kind = ScriptedInput::EventKind;
    switch (event.kind) {
        case Kind::Touch:
            ApplyTouch(event);
            break;
        case Kind::Button:
            if (!state_.OnButton(event.name, event.down)) {
                WarnUnknown("button", event.name, event.frame);
            }
            break;
        case Kind::Axis:
            if (!state_.OnAxis(event.name, event.value)) {
                WarnUnknown("axis", event.name, event.frame);
            }
            break;
        case Kind::Pointer:
            // Without a position the pointer stays where it was, but the button and scroll values
            // are still passed on.
            if (event.hasPosition) {
                state_.OnPointerMoved(event.position);
            }
            state_.OnPointerButton(event.pointerButton, event.down);
            state_.OnScroll({0, event.scroll});
            break;
        case Kind::Quit:
            state_.OnQuit();
            break;
        case Kind::Text:
            state_.OnText(event.name);
            break;
        case Kind::TextKey:
            state_.OnTextKey(event.textKey, event.select);
            break;
    }
}

void HeadlessInput::ApplyTouch(const ScriptedInput::Event& event) {
    const std::optional<Vector2> position =
        event.hasPosition ? std::optional<Vector2>(event.position) : std::nullopt;
    // Set by each result other than Applied, which returns early, so the warning below has its
    // text. Repeated refusals are logged each time, unlike unknown names.
    const char* problem = nullptr;
    switch (state_.OnTouch(event.touchId, event.phase, position)) {
        case InputState::TouchResult::Applied:
            return;
        case InputState::TouchResult::AlreadyDown:
            problem = " began while already on the screen; ignored";
            break;
        case InputState::TouchResult::NotDown:
            problem = " is not on the screen; ignored";
            break;
        case InputState::TouchResult::TooMany:
            problem = " began while the most touches the screen takes are down; ignored";
            break;
    }
    Log::Warning("input script: frame " + std::to_string(event.frame) + ": touch " +
                 std::to_string(event.touchId) + problem);
}

void HeadlessInput::WarnUnknown(std::string_view kind, const std::string& name, uint64_t frame) {
    // The kind is part of the key, so a button and an axis of the same name each get their own
    // warning. The insertion succeeds only the first time.
    if (warned_.insert(std::string(kind) + ":" + name).second) {
        Log::Warning("input script: frame " + std::to_string(frame) + ": " + std::string(kind) +
                     " '" + name + "' is not in the input settings; it reads as not pressed");
    }
}

}  // namespace Engine
