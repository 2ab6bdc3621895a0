#pragma once
// The headless input backend: replays a ScriptedInput, frame by frame.
//
// Poll(frame) feeds every not-yet-applied event up to `frame` to the input state (so a skipped
// frame loses nothing) and starts the frame. The rules are the InputState's, the same as a
// window's:
// - touches are listed in the order they began; an ended or canceled touch is listed for that
//   one frame. A touch that begins and ends on the same frame is reported as Began, then as
//   Ended on the next frame, so its start is never lost;
// - the pointer follows the first listed touch, as on a phone: while any finger is down pointer
//   button 0 is held, and the pointer position is the first touch's position;
// - Axis and AxisRaw both give the scripted value clamped to -1..1 (a value given directly is
//   not eased);
// - QuitRequested turns true on the frame of a quit event;
// - text and textKey events are typed into the text field that has the focus, that frame.
// Buttons and axes the settings do not define read as not pressed / 0; a script event naming one
// logs a warning the first time. So does a touch event the state refuses (a touch that began
// twice, or moved or ended while not on the screen, or one too many).

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"

namespace Engine {

class HeadlessInput final : public InputService {
public:
    HeadlessInput() = default;
    explicit HeadlessInput(ScriptedInput script) { SetScript(std::move(script)); }

    /// Replaces the script and forgets all input state: the next Poll starts from its first event.
    void SetScript(ScriptedInput script);
    const ScriptedInput& Script() const { return script_; }

    void Poll(uint64_t frame) override;

private:
    void Apply(const ScriptedInput::Event& event);
    void ApplyTouch(const ScriptedInput::Event& event);
    void WarnUnknown(std::string_view kind, const std::string& name, uint64_t frame);

    ScriptedInput script_;
    size_t next_ = 0;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace Engine
