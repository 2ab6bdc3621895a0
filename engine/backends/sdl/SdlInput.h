#pragma once
// The window's input service: SDL's mouse, keyboard, wheel and touch events, read the way a
// phone reads them.
//
// - The primary mouse button is touch 0: pressing it begins a touch at the pointer, holding it
//   moves the touch (Moved, or Stationary when still), releasing it ends it. Real touches get
//   finger ids from 1 up. A touch that begins and ends between two polls is reported as Began,
//   then as Ended on the next frame.
// - Pointer buttons are 0 primary, 1 secondary, 2 middle. Mouse events SDL makes up from touches
//   move the pointer but make no second touch.
// - Named buttons and axes come from the input settings' key names, the ones KeyNames lists
//   ("a", "left", "space", "caps lock", "mouse0", "wheel up"...). Axis is eased toward AxisRaw
//   at kAxisSpeed units per second, snapping through 0 when reversed; an axis bound to the wheel
//   is not eased, as a turn of the wheel lasts one frame.
// - Losing the window's focus lets go of every key and button and cancels every touch.
// Positions are pixels with the origin at the bottom-left corner.
//
// Events reach the service from the window's event pump (Poll pumps it); the On* methods are the
// same entry points without SDL's types.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/input/InputService.h"

union SDL_Event;

namespace Engine {

class SdlWindow;

class SdlInput final : public InputService {
public:
    /// Units per second that Axis moves toward AxisRaw.
    static constexpr float kAxisSpeed = 3.0f;

    /// Listens to `window` (may be null: then only the On* calls feed it).
    explicit SdlInput(std::shared_ptr<SdlWindow> window);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void Poll(uint64_t frame) override;
    int32_t TouchCount() const override { return static_cast<int32_t>(touches_.size()); }
    Touch GetTouch(int32_t index) const override;
    Vector2 PointerPosition() const override { return pointer_; }
    bool PointerButton(int32_t button) const override;
    bool PointerButtonDown(int32_t button) const override;
    bool PointerButtonUp(int32_t button) const override;
    Vector2 ScrollDelta() const override { return scroll_; }
    bool Button(std::string_view name) const override;
    bool ButtonDown(std::string_view name) const override;
    bool ButtonUp(std::string_view name) const override;
    float Axis(std::string_view name) const override;
    float AxisRaw(std::string_view name) const override;
    bool AnyKey() const override;
    bool QuitRequested() const override;
    void SetSettings(InputSettings settings) override;

    /// SDL key code of a settings key name; 0 when the name is unknown or names no key of the
    /// keyboard (pointer buttons, the wheel).
    static int32_t KeyCodeFor(std::string_view keyName);

    // Events, in window coordinates (origin top-left, as SDL reports them).
    void OnPointerMoved(Vector2 windowPosition);
    /// `fromTouch`: made up by SDL from a touch, so it must not start a second touch.
    void OnPointerButton(int32_t button, bool pressed, Vector2 windowPosition, bool fromTouch);
    void OnWheel(Vector2 delta);
    void OnKey(int32_t keyCode, bool pressed);
    /// `normalised`: 0..1 across the window, from its top-left corner.
    void OnFinger(int64_t device, int64_t finger, int32_t action, Vector2 normalised);
    void OnFocusLost();

    /// Values of OnFinger's `action`.
    static constexpr int32_t kFingerDown = 0;
    static constexpr int32_t kFingerMove = 1;
    static constexpr int32_t kFingerUp = 2;

private:
    /// Held state, edges gathered since the last poll, and the edges of the current frame.
    struct KeyState {
        bool held = false;
        bool pressed = false;
        bool released = false;
        bool down = false;
        bool up = false;
        void Set(bool isDown);
        void Publish();
    };
    enum class KeySource : int32_t { Keyboard = 0, Pointer = 1, Wheel = 2 };
    /// Keyboard: an SDL key code; Pointer: button 0..2; Wheel: +1 up, -1 down.
    struct KeyRef {
        KeySource source = KeySource::Keyboard;
        int32_t code = 0;
    };
    struct LiveTouch {
        int32_t id = 0;
        int64_t device = 0;
        int64_t finger = 0;
        Vector2 position{};
        Vector2 framePosition{};
        bool began = true;
        bool ending = false;
        bool reportedEnd = false;
        TouchPhase endPhase = TouchPhase::Ended;
    };
    struct AxisKeys {
        std::vector<KeyRef> negative;
        std::vector<KeyRef> positive;
        float smoothed = 0.0f;
        /// Bound to the wheel, whose turns last one frame: not eased, or they would not show.
        bool instant = false;
    };

    void HandleEvent(const SDL_Event& event);
    Vector2 ToPixels(Vector2 windowPosition) const;
    LiveTouch* FindLive(int32_t id);
    LiveTouch* FindLiveFinger(int64_t device, int64_t finger);
    int32_t FreeFingerId() const;
    void PublishTouches();
    std::vector<KeyRef> Resolve(const std::vector<std::string>& names, std::string_view owner);
    const KeyState* StateOf(const KeyRef& key) const;
    float RawValue(const AxisKeys& axis) const;

    std::shared_ptr<SdlWindow> window_;
    std::unordered_map<int32_t, KeyState> keys_;
    std::array<KeyState, 3> pointerButtons_{};
    /// The wheel as two keys, up and down, held on frames it turns that way.
    std::array<KeyState, 2> wheel_{};
    Vector2 pointer_{};
    Vector2 pendingScroll_{};
    Vector2 scroll_{};
    std::vector<LiveTouch> live_;
    std::vector<Touch> touches_;
    std::map<std::string, std::vector<KeyRef>, std::less<>> buttons_;
    std::map<std::string, AxisKeys, std::less<>> axes_;
};

}  // namespace Engine
