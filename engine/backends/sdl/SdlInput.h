#pragma once
// The window's input service: translates SDL's mouse, keyboard, wheel, touch and window events
// into the events of the input state, read the way a phone reads them (the rules are the
// InputState's, the same as a scripted replay's).
//
// - The primary mouse button is touch 0: pressing it begins a touch at the pointer, moving the
//   mouse while it is held moves the touch, releasing it ends it. Real touches get finger ids
//   from 1 up, the lowest one free.
// - Pointer buttons are 0 primary, 1 secondary, 2 middle. Mouse events SDL makes up from touches
//   move the pointer but make no second touch.
// - Keys are reported by their KeyNames names ("a", "left", "space", "caps lock"...), so the
//   settings' bindings ("mouse0", "wheel up" too) apply as the input state documents.
// - Typed text comes from SDL's text input (SDL_TEXTINPUT), which is on while a text field has
//   the focus; so do the editing keys (backspace, delete, the caret keys, repeated while held;
//   shift extends the selection).
// - Losing the window's focus lets go of every key and button and cancels every touch; closing
//   the window asks the game to quit.
// Window positions are SDL's (origin top-left); the service reports pixels from the bottom-left.
//
// Events reach the service from the window's event pump (Poll pumps it), or from HandleEvent;
// the On* methods are the same entry points without SDL's types.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/InputService.h"

union SDL_Event;

namespace Engine {

class SdlWindow;

class SdlInput final : public InputService {
public:
    /// Listens to `window` (may be null: then only HandleEvent and the On* calls feed it).
    explicit SdlInput(std::shared_ptr<SdlWindow> window);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void Poll(uint64_t frame) override;
    void SetTextInputActive(bool active) override;

    /// SDL key code of a settings key name; 0 when the name is unknown or names no key of the
    /// keyboard (pointer buttons, the wheel).
    static int32_t KeyCodeFor(std::string_view keyName);

    /// Translates one SDL event (what the window's pump hands over).
    void HandleEvent(const SDL_Event& event);

    // Events, in window coordinates (origin top-left, as SDL reports them).
    void OnPointerMoved(Vector2 windowPosition);
    /// `fromTouch`: made up by SDL from a touch, so it must not start a second touch.
    void OnPointerButton(int32_t button, bool pressed, Vector2 windowPosition, bool fromTouch);
    void OnWheel(Vector2 delta);
    /// `repeat`: SDL's repeat of a held key. `shift`: a shift key is held.
    void OnKey(int32_t keyCode, bool pressed, bool repeat = false, bool shift = false);
    void OnText(const char* utf8);
    /// `normalised`: 0..1 across the window, from its top-left corner.
    void OnFinger(int64_t device, int64_t finger, int32_t action, Vector2 normalised);
    void OnFocusLost();

    /// Values of OnFinger's `action`.
    static constexpr int32_t kFingerDown = 0;
    static constexpr int32_t kFingerMove = 1;
    static constexpr int32_t kFingerUp = 2;

private:
    /// A real finger on the screen and the touch id it was given.
    struct Finger {
        int64_t device = 0;
        int64_t finger = 0;
        int32_t id = 0;
    };

    Vector2 ToPixels(Vector2 windowPosition) const;
    int32_t FreeFingerId() const;

    std::shared_ptr<SdlWindow> window_;
    std::vector<Finger> fingers_;
};

}  // namespace Engine
