#pragma once
// The input service: the seam between the game and whatever delivers input (a window backend,
// or the headless backend replaying a script).
//
// The runtime calls Poll once at the start of every frame; every read below then describes that
// frame until the next Poll. Positions are screen pixels with the origin at the bottom-left
// corner, y growing upwards. Button and axis names come from the input settings: a name the
// settings do not define reads as not pressed / 0 (callers that care check KnowsButton/KnowsAxis
// and report it themselves).

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/input/InputSettings.h"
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
    virtual int32_t TouchCount() const = 0;
    /// Touch `index` (0..TouchCount()-1); out of range gives a default Touch.
    virtual Touch GetTouch(int32_t index) const = 0;

    virtual Vector2 PointerPosition() const = 0;
    /// Pointer buttons 0 (primary), 1 (secondary) and 2 (middle); other numbers read false.
    virtual bool PointerButton(int32_t button) const = 0;
    /// True on the frame the button went down / came up.
    virtual bool PointerButtonDown(int32_t button) const = 0;
    virtual bool PointerButtonUp(int32_t button) const = 0;
    /// Scroll wheel movement this frame (y: away from the user is positive).
    virtual Vector2 ScrollDelta() const = 0;

    /// A named button is held / went down this frame / came up this frame.
    virtual bool Button(std::string_view name) const = 0;
    virtual bool ButtonDown(std::string_view name) const = 0;
    virtual bool ButtonUp(std::string_view name) const = 0;
    /// A named axis in -1..1, smoothed where the backend smooths.
    virtual float Axis(std::string_view name) const = 0;
    /// A named axis without smoothing.
    virtual float AxisRaw(std::string_view name) const = 0;
    /// Some button or pointer button is held.
    virtual bool AnyKey() const = 0;

    /// The player asked to close the game (a window's close button; a script's quit event).
    virtual bool QuitRequested() const { return false; }

    /// Replaces the named buttons and axes.
    virtual void SetSettings(InputSettings settings) { settings_ = std::move(settings); }
    const InputSettings& Settings() const { return settings_; }
    bool KnowsButton(std::string_view name) const { return settings_.HasButton(name); }
    bool KnowsAxis(std::string_view name) const { return settings_.HasAxis(name); }

protected:
    InputSettings settings_;
};

}  // namespace Engine
