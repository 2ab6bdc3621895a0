#pragma once
// The input service: the seam between the game and whatever delivers input (a window backend,
// or the headless backend replaying a script).
//
// A backend translates what it receives into the events of the one InputState (see there for
// the rules every backend follows) and starts the frame in Poll. The runtime calls Poll once at
// the start of every frame; every read below then describes that frame until the next Poll.
// Positions are screen pixels with the origin at the bottom-left corner, y growing upwards.
// Button and axis names come from the input settings: a name the settings do not define reads
// as not pressed / 0 (callers that care check KnowsButton/KnowsAxis and report it themselves).

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/input/InputSettings.h"
#include "engine/input/InputState.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace Engine {

class InputService {
public:
    virtual ~InputService() = default;

    /// Gathers the input of frame `frame` (1 for the first tick); edges (Down/Up, touch phases)
    /// are relative to the previous Poll.
    virtual void Poll(uint64_t frame) = 0;

    /// Touches on the screen this frame, in the order they began.
    int32_t TouchCount() const { return state_.TouchCount(); }
    /// Touch `index` (0..TouchCount()-1); out of range gives a default Touch.
    Touch GetTouch(int32_t index) const { return state_.GetTouch(index); }

    Vector2 PointerPosition() const { return state_.PointerPosition(); }
    /// Pointer buttons 0 (primary), 1 (secondary) and 2 (middle); other numbers read false.
    bool PointerButton(int32_t button) const { return state_.PointerButton(button); }
    /// True on the frame the button went down / came up.
    bool PointerButtonDown(int32_t button) const { return state_.PointerButtonDown(button); }
    bool PointerButtonUp(int32_t button) const { return state_.PointerButtonUp(button); }
    /// Scroll wheel movement this frame (y: away from the user is positive).
    Vector2 ScrollDelta() const { return state_.ScrollDelta(); }

    /// A named button is held / went down this frame / came up this frame.
    bool Button(std::string_view name) const { return state_.Button(name); }
    bool ButtonDown(std::string_view name) const { return state_.ButtonDown(name); }
    bool ButtonUp(std::string_view name) const { return state_.ButtonUp(name); }
    /// A named axis in -1..1, eased where keys drive it.
    float Axis(std::string_view name) const { return state_.Axis(name); }
    /// A named axis without easing.
    float AxisRaw(std::string_view name) const { return state_.AxisRaw(name); }
    /// Some key, button or pointer button is held.
    bool AnyKey() const { return state_.AnyKey(); }

    /// The player asked to close the game (a window's close button; a script's quit event).
    bool QuitRequested() const { return state_.QuitRequested(); }

    /// Text typed and editing keys pressed since the previous frame, in order.
    std::span<const TextEvent> TextEvents() const { return state_.TextEvents(); }
    std::string_view TextOf(const TextEvent& event) const { return state_.TextOf(event); }
    /// Asks the device for typed text (a phone shows its keyboard) while a text field has the
    /// focus. Backends without such a switch leave it alone.
    virtual void SetTextInputActive(bool active) { textInputActive_ = active; }
    bool TextInputActive() const { return textInputActive_; }

    /// Replaces the named buttons and axes.
    void SetSettings(InputSettings settings);
    const InputSettings& Settings() const { return settings_; }
    bool KnowsButton(std::string_view name) const { return settings_.HasButton(name); }
    bool KnowsAxis(std::string_view name) const { return settings_.HasAxis(name); }

protected:
    InputSettings settings_;
    InputState state_;
    bool textInputActive_ = false;
};

}  // namespace Engine
