#pragma once
// A timeline of input events by frame: what the headless backend replays.
//
// Loaded from a JSON file (the game's `--input FILE`) or built in code by tests:
//
//     {"step": 0.0166667,
//      "events": [
//       {"frame": 10, "touch": {"id": 0, "phase": "began", "x": 640, "y": 360}},
//       {"frame": 12, "touch": {"id": 0, "phase": "moved", "x": 660, "y": 360}},
//       {"frame": 20, "touch": {"id": 0, "phase": "ended"}},
//       {"frame": 30, "drag": {"id": 1, "from": [100, 100], "to": [300, 100], "frames": 10}},
//       {"frame": 40, "tap": {"id": 0, "x": 200, "y": 200}},
//       {"frame": 50, "button": "InteractionA", "down": true},
//       {"frame": 51, "button": "InteractionA", "down": false},
//       {"frame": 60, "axis": "Horizontal", "value": 1.0},
//       {"frame": 70, "pointer": {"x": 10, "y": 20, "button": 0, "down": true}},
//       {"frame": 75, "text": "Hello"},
//       {"frame": 76, "textKey": "left", "select": true},
//       {"frame": 80, "quit": true}
//     ]}
//
// - `step` (optional): the seconds each frame of the script lasts, kMinStep..kMaxStep; a run
//   that replays the script steps its clock by it, so a replay is the same on every machine.
//   Without it the script plays at kDefaultStep (60 frames a second).
// - `frame` is the runtime's frame number, 1 for the first tick (0 also plays on the first
//   tick), at most kMaxFrame (a tap's or drag's last frame included). Events may come in any
//   order; events of one frame apply in file order.
// - Positions are screen pixels, origin at the bottom-left corner; numbers must be finite and
//   fit a float.
// - `touch`: `id` >= 0; `phase` is "began", "moved", "stationary", "ended" or "canceled". Began
//   and moved need `x` and `y`; the others may give them (the finger moves there first). A touch
//   stays on the screen from began to ended/canceled: Stationary on frames nothing moves it,
//   Moved (with its delta) on frames it moves; the ended touch is reported for that one frame.
// - `tap`: began at (x, y) on the frame, ended there on the next frame.
// - `drag`: began at `from` on the frame, moved in a straight line to reach `to` `frames` frames
//   later (`frames` 1..kMaxDragFrames), ended on the frame after that.
// - `button`: a named button goes down (`"down": true`) or up (`false`).
// - `axis`: a named axis takes `value` and holds it until the next change.
// - `pointer`: moves the pointer to (`x`, `y`) and/or sets pointer `button` 0..2 `down`;
//   an optional `scroll` gives that frame's scroll-wheel movement.
// - `text`: types the text (UTF-8, 1..kMaxTextBytes bytes) into the text field that has the focus.
// - `textKey`: an editing key of typed text: "backspace", "delete", "left", "right", "home" or
//   "end"; `select` (optional) true extends the selection, as with shift held.
// - `quit`: true asks the game to close from that frame on.
//
// A bad event (unknown kind or field, missing or mistyped field, bad phase, a frame out of range,
// a number that is not finite) is reported naming the file, the event ("event 3", by its place
// in the list) and the field, and skipped; the rest of the file still loads. A file whose events
// would expand to more than kMaxEvents stops loading at the event that crosses the limit.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/InputState.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace Engine {

class ContentReport;
struct JsonDocument;

class ScriptedInput {
public:
    /// The last frame a script may name: about 46 hours at 60 frames a second.
    static constexpr uint64_t kMaxFrame = 10'000'000;
    /// The most frames one drag may take (about 28 minutes at 60 frames a second).
    static constexpr int32_t kMaxDragFrames = 100'000;
    /// The most events a file may expand to (taps and drags count every event they stand for).
    static constexpr size_t kMaxEvents = 2'000'000;
    static constexpr double kDefaultStep = 1.0 / 60.0;
    static constexpr double kMinStep = 0.0001;
    static constexpr double kMaxStep = 1.0;
    /// The most bytes one text event may type.
    static constexpr size_t kMaxTextBytes = 1024;

    enum class EventKind : int32_t {
        Touch = 0,
        Button = 1,
        Axis = 2,
        Pointer = 3,
        Quit = 4,
        Text = 5,
        TextKey = 6,
    };

    /// One event of the timeline. Taps and drags are stored as the touch events they stand for.
    struct Event {
        uint64_t frame = 0;
        EventKind kind = EventKind::Touch;
        int32_t touchId = 0;                   ///< Touch
        TouchPhase phase = TouchPhase::Began;  ///< Touch
        bool hasPosition = false;              ///< Touch, Pointer: `position` is given
        Vector2 position{};                    ///< Touch, Pointer
        std::string name;                      ///< Button, Axis; Text: the text typed
        bool down = false;                     ///< Button, Pointer (with pointerButton >= 0)
        Engine::TextKey textKey = Engine::TextKey::Backspace;  ///< TextKey
        bool select = false;                                   ///< TextKey
        float value = 0;                                       ///< Axis
        int32_t pointerButton = -1;  ///< Pointer: 0..2, or -1 when no button changes
        float scroll = 0;            ///< Pointer: scroll-wheel movement that frame
    };

    /// Reads a script file. Problems name `label` (default: the path), are kept in Errors() and
    /// go to `report` when given, else to the log; the bad events are skipped. An unreadable
    /// file gives an empty timeline.
    static ScriptedInput LoadFile(const std::string& path, ContentReport* report = nullptr,
                                  std::string_view label = {});
    /// Reads a script from JSON text; `sourceName` names the text in messages.
    static ScriptedInput Parse(std::string_view text, std::string_view sourceName,
                               ContentReport* report = nullptr);

    /// Builders (used by tests and tools). Positions in screen pixels, origin bottom-left.
    void AddTouch(uint64_t frame, int32_t id, TouchPhase phase, float x, float y);
    void AddTap(uint64_t frame, int32_t id, float x, float y);
    /// `frames` is taken into 1..kMaxDragFrames.
    void AddDrag(uint64_t frame, int32_t id, Vector2 from, Vector2 to, int32_t frames);
    void AddButton(uint64_t frame, std::string name, bool down);
    void AddAxis(uint64_t frame, std::string name, float value);
    /// Moves the pointer and, when `button` is 0..2, sets that button.
    void AddPointer(uint64_t frame, float x, float y, int32_t button = -1, bool down = false);
    /// Turns the scroll wheel that frame (away from the user is positive), the pointer at x, y.
    void AddScroll(uint64_t frame, float x, float y, float scroll);
    void AddQuit(uint64_t frame);
    void AddText(uint64_t frame, std::string utf8);
    void AddTextKey(uint64_t frame, Engine::TextKey key, bool select = false);

    /// Events ordered by frame; events of one frame in the order they were added.
    const std::vector<Event>& Events() const;
    /// Frame of the last event (a tap's or drag's end included); 0 when empty.
    uint64_t LastFrame() const { return events_.empty() ? 0 : Events().back().frame; }
    bool Empty() const { return events_.empty(); }
    /// Every problem found while loading, each naming the source and the event index.
    const std::vector<std::string>& Errors() const { return errors_; }
    /// Seconds per frame the script plays at: its `step`, or kDefaultStep.
    double Step() const { return step_; }
    void SetStep(double seconds) { step_ = seconds; }

    /// Adds an event in its place on the timeline (after the events already at its frame).
    void Add(Event event);

private:
    /// The script in `document` (none when it did not parse); its problems go on to `report`.
    static ScriptedInput Read(JsonDocument document, ContentReport* report);
    void ReadEvents(const nlohmann::json& root, const std::string& file, ContentReport& problems);

    // Events are kept in the order added and sorted once, when next read, so adding them out of
    // order costs a sort rather than a shift of every later event each time.
    mutable std::vector<Event> events_;
    mutable bool sorted_ = true;
    std::vector<std::string> errors_;
    double step_ = kDefaultStep;
};

}  // namespace Engine
