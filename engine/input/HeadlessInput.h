#pragma once
// The headless input backend: replays a ScriptedInput, frame by frame.
//
// Poll(frame) applies every not-yet-applied event up to `frame` (so a skipped frame loses
// nothing) and then works out the frame's state:
// - touches are listed in the order they began; an ended or canceled touch is listed for that
//   one frame. A touch that begins and ends on the same frame is reported as Began, then as
//   Ended on the next frame, so its start is never lost;
// - the pointer follows the first listed touch, as on a phone: while any finger is down pointer
//   button 0 is held, and the pointer position is the first touch's position;
// - Axis and AxisRaw both give the scripted value clamped to -1..1 (no smoothing here);
// - QuitRequested turns true on the frame of a quit event.
// Buttons and axes the settings do not define read as not pressed / 0; a script event naming one
// logs a warning the first time.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

    int32_t TouchCount() const override { return static_cast<int32_t>(touches_.size()); }
    Touch GetTouch(int32_t index) const override;
    Vector2 PointerPosition() const override { return pointerPosition_; }
    bool PointerButton(int32_t button) const override;
    bool PointerButtonDown(int32_t button) const override;
    bool PointerButtonUp(int32_t button) const override;
    Vector2 ScrollDelta() const override { return scroll_; }
    bool Button(std::string_view name) const override;
    bool ButtonDown(std::string_view name) const override;
    bool ButtonUp(std::string_view name) const override;
    float Axis(std::string_view name) const override;
    float AxisRaw(std::string_view name) const override { return Axis(name); }
    bool AnyKey() const override;
    bool QuitRequested() const override { return quit_; }

private:
    /// Held state plus this frame's edges; a press and release within one frame shows both.
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
        void Set(bool pressed);
    };
    struct LiveTouch {
        int32_t id = 0;
        Vector2 position{};
        Vector2 framePosition{};  ///< where it was when this frame started
        TouchPhase endPhase = TouchPhase::Ended;
        bool began = false;   ///< began this frame
        bool ending = false;  ///< lifted: reported as endPhase this frame (or next, if began)
        TouchPhase reported = TouchPhase::Began;
        bool Down() const { return !ending || began; }
    };

    void Apply(const ScriptedInput::Event& event);
    void ApplyTouch(const ScriptedInput::Event& event);
    LiveTouch* FindTouch(int32_t id);
    void WarnUnknown(std::string_view kind, const std::string& name, uint64_t frame);
    bool AnyFingerDown() const;
    const ButtonState* FindButton(std::string_view name) const;

    ScriptedInput script_;
    size_t next_ = 0;
    uint64_t frame_ = 0;
    std::vector<LiveTouch> touches_;
    Vector2 pointerPosition_{};
    std::array<bool, 3> scriptedPointer_{};
    std::array<ButtonState, 3> pointer_{};
    Vector2 scroll_{};
    std::map<std::string, ButtonState, std::less<>> buttons_;
    std::map<std::string, float, std::less<>> axes_;
    std::set<std::string, std::less<>> warned_;
    bool quit_ = false;
};

}  // namespace Engine
