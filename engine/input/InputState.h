#pragma once
// The one input state machine: every input backend translates what its device or script reports
// into the events below, and StartFrame works out the frame's state from them. A scripted replay
// and a window therefore follow the same rules:
//
// - Touches are listed in the order they began; an ended or canceled touch is listed for that one
//   frame. A touch that begins and ends between two frames is listed as Began, then as Ended on
//   the next frame, so its start is never lost. A touch that begins again (same id) before its
//   end was listed is held back one frame: the old touch ends, then the new one begins. Began
//   has no delta; after that a touch is Moved on frames its position changed, else Stationary.
//   At most kMaxTouches touches are on the screen at once.
// - The pointer follows the first listed touch, as on a phone: while any finger is down pointer
//   button 0 is held (with the pointer buttons' own presses), and the pointer position is the
//   first touch's position.
// - A named button is held while its own press (a script's) or any of its keys is held. Its
//   down and up edges are the changes of that held state, event by event, so a press and a
//   release within one frame show both, and letting go of one of two held keys shows neither.
// - A named axis is +1 while a positive key is held and -1 while a negative one is, eased toward
//   that at kAxisSpeed units a second (snapping through 0 when reversed), plus any value given it
//   directly (a script's), which is not eased; the sum is clamped to -1..1. AxisRaw is the same
//   without easing. An axis bound to the wheel is not eased, as a turn of the wheel lasts a frame.
// - Keys are the KeyNames names; "mouse0".."mouse2" are the pointer buttons and "wheel up" and
//   "wheel down" are held on a frame the wheel turns that way. A key name KeyNames does not know
//   still counts for AnyKey.
// - Losing the focus lets go of every key and button and cancels every touch.
// - Typed text and the editing keys of text (backspace, delete, the caret keys) are listed for the
//   frame after they happen, in the order they happened; malformed UTF-8 is listed as U+FFFD.
//   A frame lists at most kMaxFrameTextBytes of text and kMaxFrameTextEvents events; the rest of
//   such a flood is dropped.
// Positions are screen pixels with the origin at the bottom-left corner, y growing upwards.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace Engine {

class InputSettings;

/// An editing key of typed text.
enum class TextKey : int32_t {
    Backspace = 0,
    Delete = 1,
    Left = 2,
    Right = 3,
    Home = 4,
    End = 5,
};

/// One thing typed: text, or an editing key.
struct TextEvent {
    bool isKey = false;
    TextKey key = TextKey::Backspace;
    /// With a caret key: extends the selection (shift held).
    bool select = false;
    /// The typed text's bytes in the frame's text (TextOf gives them).
    uint32_t begin = 0;
    uint32_t size = 0;
};

class InputState {
public:
    /// The most touches on the screen at once; a touch beyond them is refused.
    static constexpr size_t kMaxTouches = 32;
    /// Units per second that a key-driven axis moves toward its raw value.
    static constexpr float kAxisSpeed = 3.0f;
    /// The most bytes of typed text, and the most text events, one frame lists.
    static constexpr size_t kMaxFrameTextBytes = 4096;
    static constexpr size_t kMaxFrameTextEvents = 256;

    /// What became of a touch event.
    enum class TouchResult : int32_t {
        Applied = 0,
        AlreadyDown = 1,  ///< began while a touch with that id is on the screen
        NotDown = 2,      ///< moved or lifted a touch that is not on the screen
        TooMany = 3,      ///< began while kMaxTouches touches are on the screen
    };

    InputState();

    /// Binds the settings' buttons and axes to their keys (held keys stay held). A key name
    /// KeyNames does not know is warned about and left out.
    void SetBindings(const InputSettings& settings);
    /// Forgets all input: nothing held, no touches, no quit. The bindings stay.
    void Clear();

    // Events, in the order they happened.

    /// A finger `id` began, moved, stayed, ended or was canceled; `position` is where it is now
    /// (Began without one begins at the pointer).
    TouchResult OnTouch(int32_t id, TouchPhase phase, std::optional<Vector2> position);
    void OnPointerMoved(Vector2 position);
    /// Pointer buttons 0 (primary), 1 (secondary) and 2 (middle); others are ignored.
    void OnPointerButton(int32_t button, bool down);
    void OnScroll(Vector2 delta);
    /// A key by its KeyNames name, in any letter case.
    void OnKey(std::string_view keyName, bool down);
    /// A named button pressed or released by itself; false when the settings do not define it.
    bool OnButton(std::string_view name, bool down);
    /// A named axis given `value` (clamped to -1..1) until the next; false when it is undefined.
    bool OnAxis(std::string_view name, float value);
    /// Text typed (UTF-8).
    void OnText(std::string_view utf8);
    /// An editing key pressed (or repeated while held).
    void OnTextKey(TextKey key, bool select);
    void OnQuit() { quit_ = true; }
    void OnFocusLost();

    /// Starts a frame: its state is worked out from the events since the previous StartFrame.
    /// `unscaledSeconds` is the frame's length, for the easing of axes.
    void StartFrame(float unscaledSeconds);

    // The current frame.

    int32_t TouchCount() const { return static_cast<int32_t>(frameTouches_.size()); }
    /// Touch `index`; out of range gives a default Touch.
    Touch GetTouch(int32_t index) const;
    /// Whether a touch with `id` is on the screen or about to be listed (a backend choosing ids).
    bool HasTouch(int32_t id) const;
    Vector2 PointerPosition() const { return framePointer_; }
    bool PointerButton(int32_t button) const;
    bool PointerButtonDown(int32_t button) const;
    bool PointerButtonUp(int32_t button) const;
    Vector2 ScrollDelta() const { return frameScroll_; }
    bool Button(std::string_view name) const;
    bool ButtonDown(std::string_view name) const;
    bool ButtonUp(std::string_view name) const;
    float Axis(std::string_view name) const;
    float AxisRaw(std::string_view name) const;
    bool AnyKey() const { return anyKey_; }
    bool QuitRequested() const { return frameQuit_; }
    /// What was typed since the previous frame, in order.
    std::span<const TextEvent> TextEvents() const { return frameTextEvents_; }
    /// The text a text event stands for ("" for a key).
    std::string_view TextOf(const TextEvent& event) const;

private:
    /// One thing that is held or not: held now, the edges since the frame started, and the
    /// frame's view of them.
    struct Switch {
        bool held = false;
        bool pressed = false;
        bool released = false;
        bool frameHeld = false;
        bool down = false;
        bool up = false;
        /// Listed in `pending_`: its frame view changes at the next frame.
        bool queued = false;
        /// True when `on` changes whether it is held.
        bool Set(bool on);
        void Publish();
    };
    struct NamedButton {
        std::string name;
        std::vector<size_t> sources;
        Switch own;    ///< pressed by itself (a script)
        Switch state;  ///< held while `own` or any source is
    };
    struct NamedAxis {
        std::vector<size_t> negative;
        std::vector<size_t> positive;
        bool instant = false;
        /// Its frame values stay as they are until a key or its value changes.
        bool settled = false;
        float value = 0;  ///< given directly
        float eased = 0;  ///< the keys' value, eased
        float frameAxis = 0;
        float frameRaw = 0;
    };
    struct LiveTouch {
        int32_t id = 0;
        Vector2 position{};
        Vector2 framePosition{};  ///< where it was listed last
        bool fresh = true;        ///< not yet listed as Began
        bool ending = false;      ///< lifted; listed as endPhase once it has begun
        bool endListed = false;
        TouchPhase endPhase = TouchPhase::Ended;
        bool Down() const { return fresh || !ending; }
    };

    LiveTouch* FindLive(int32_t id);
    void SetSource(size_t source, bool on);
    void SetOwn(size_t button, bool down);
    /// Lists `target` (at `index` of its vector) to have its frame view updated next frame.
    static void Queue(std::vector<size_t>& pending, Switch& target, size_t index);
    /// Publishes the listed switches of `all`, keeping those whose edges must clear next frame
    /// listed; `onHeldChange(index, held)` hears each change of the frame's held view.
    template <class Of, class OnHeldChange>
    static void PublishQueued(std::vector<size_t>& pending, std::vector<size_t>& publishing,
                              Of&& switchOf, OnHeldChange&& onHeldChange);
    void RefreshButton(size_t button);
    void RefreshPointer();
    void ListTouches();
    float KeyValue(const NamedAxis& axis) const;
    const Switch* FindButton(std::string_view name) const;
    const NamedAxis* FindAxis(std::string_view name) const;
    /// The source a binding's key name stands for, or nothing when KeyNames does not know it.
    static std::optional<size_t> SourceOf(std::string_view keyName);

    // Sources: the pointer buttons, the wheel's two directions, then one per key of KeyNames.
    std::vector<Switch> sources_;
    /// The sources whose frame view changes at the next frame (an edge since the last one, or
    /// an edge shown in this one), so a frame publishes those alone rather than every key.
    std::vector<size_t> pending_;
    std::vector<size_t> publishing_;
    /// Sources other than the wheel held in the frame's view.
    int32_t frameHeldSources_ = 0;
    /// The named buttons and axes each source counts toward.
    std::vector<std::vector<size_t>> dependents_;
    std::vector<std::vector<size_t>> axisDependents_;
    std::array<bool, 3> pointerPressed_{};
    /// Keys held that KeyNames does not list: they count for AnyKey only.
    std::set<std::string, std::less<>> otherKeys_;

    std::vector<NamedButton> buttons_;
    std::vector<size_t> pendingButtons_;
    std::vector<size_t> publishingButtons_;
    /// Named buttons pressed by themselves (a script) and not let go.
    int32_t ownHeldButtons_ = 0;
    /// Names to indices, looked up by a string_view without making a string: buttons are read
    /// by name every frame.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    using NameIndex = std::unordered_map<std::string, size_t, NameHash, std::equal_to<>>;
    NameIndex buttonIndex_;
    /// The buttons found last, by where the asked name's characters lie: callers ask for the
    /// same few names from the same strings every frame. A hit is checked against the name
    /// itself, so a string reused at the same place is never taken for another.
    struct RecentLookup {
        const char* data = nullptr;
        size_t size = 0;
        size_t index = 0;
    };
    mutable std::array<RecentLookup, 8> recentButtons_{};
    std::vector<NamedAxis> axes_;
    NameIndex axisIndex_;

    std::vector<LiveTouch> touches_;
    Vector2 pointer_{};
    Vector2 scroll_{};
    bool quit_ = false;
    std::string text_;
    std::vector<TextEvent> textEvents_;

    std::vector<Touch> frameTouches_;
    Vector2 framePointer_{};
    Vector2 frameScroll_{};
    std::string frameText_;
    std::vector<TextEvent> frameTextEvents_;
    bool anyKey_ = false;
    bool frameQuit_ = false;
};

}  // namespace Engine
