/*
 * Turns a JSON script, or calls to the Add methods, into one timeline of input events ordered by
 * frame. LoadFile and Parse both end in Read, which has ReadEvents take the list record by record:
 * the field reader checks types, ReadEvent checks what the event's kind needs, and the resulting
 * events go through Add. A bad record is reported and skipped while the others still load. Add
 * only notes when frames arrive out of order; Events sorts on demand, so callers may add in any
 * order. Taps and drags are expanded into plain touch events by the same methods for files and for
 * code.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/content/ContentReport.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/core/NumberText.h"

namespace Engine {
namespace {

// One event as the file writes it. Every field is optional to the field reader, which refuses
// values of the wrong kind; what each kind of event needs is checked further below.
struct TouchRecord {
    // Numbers are read as doubles, even ids, so that a fraction or an out-of-range value reaches
    // EventChecker and gets a message of its own rather than being cut to an integer here.
    std::optional<double> id;
    std::optional<std::string> phase;
    std::optional<double> x;
    std::optional<double> y;
    void VisitFields(FieldVisitor& v) {
        v.Field("id", id);
        v.Field("phase", phase);
        v.Field("x", x);
        v.Field("y", y);
    }
};

struct TapRecord {
    std::optional<double> id;
    std::optional<double> x;
    std::optional<double> y;
    void VisitFields(FieldVisitor& v) {
        v.Field("id", id);
        v.Field("x", x);
        v.Field("y", y);
    }
};

struct DragRecord {
    std::optional<double> id;
    // Read as a list of any length; Point then insists on exactly two numbers.
    std::optional<std::vector<double>> from;
    std::optional<std::vector<double>> to;
    std::optional<double> frames;
    void VisitFields(FieldVisitor& v) {
        v.Field("id", id);
        v.Field("from", from);
        v.Field("to", to);
        v.Field("frames", frames);
    }
};

struct PointerRecord {
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> button;
    std::optional<bool> down;
    std::optional<double> scroll;
    void VisitFields(FieldVisitor& v) {
        v.Field("x", x);
        v.Field("y", y);
        v.Field("button", button);
        v.Field("down", down);
        v.Field("scroll", scroll);
    }
};

struct EventRecord {
    std::optional<double> frame;
    std::optional<TouchRecord> touch;
    std::optional<TapRecord> tap;
    std::optional<DragRecord> drag;
    std::optional<std::string> button;
    std::optional<std::string> axis;
    std::optional<PointerRecord> pointer;
    std::optional<bool> quit;
    std::optional<std::string> text;
    std::optional<std::string> textKey;
    // These three belong to the event itself rather than to a nested record, so ReadEvent has to
    // refuse them on events of another kind.
    std::optional<bool> down;     ///< of a button event
    std::optional<double> value;  ///< of an axis event
    std::optional<bool> select;   ///< of a text key event
    void VisitFields(FieldVisitor& v) {
        v.Field("frame", frame);
        v.Field("touch", touch);
        v.Field("tap", tap);
        v.Field("drag", drag);
        v.Field("button", button);
        v.Field("axis", axis);
        v.Field("pointer", pointer);
        v.Field("quit", quit);
        v.Field("text", text);
        v.Field("textKey", textKey);
        v.Field("down", down);
        v.Field("value", value);
        v.Field("select", select);
    }
};

// The top level; its "events" are read one by one, so each is named in messages and a file of
// many events is never held twice.
struct ScriptHeader {
    std::optional<double> step;
    void VisitFields(FieldVisitor& v) { v.Field("step", step); }
};

// Shown in error messages only; it must be kept in step with kTextKeys, which decides what is
// accepted.
constexpr const char* kTextKeyList = "backspace, delete, left, right, home, end";

struct TextKeyName {
    std::string_view text;
    TextKey key;
};
constexpr TextKeyName kTextKeys[] = {
    {"backspace", TextKey::Backspace}, {"delete", TextKey::Delete}, {"left", TextKey::Left},
    {"right", TextKey::Right},         {"home", TextKey::Home},     {"end", TextKey::End},
};

// Message text for kPhases; a phase added to one must be added to the other.
constexpr const char* kPhaseList = "began, moved, stationary, ended, canceled";

struct PhaseName {
    std::string_view text;
    TouchPhase phase;
};
constexpr PhaseName kPhases[] = {
    {"began", TouchPhase::Began},           {"moved", TouchPhase::Moved},
    {"stationary", TouchPhase::Stationary}, {"ended", TouchPhase::Ended},
    {"canceled", TouchPhase::Canceled},
};

// Checks what the field reader let through of one event; the first problem is reported and
// drops the event.
class EventChecker {
public:
    // Holds a reference to the report, so the report must outlive the checker; ReadEvents makes
    // one checker per event.
    EventChecker(std::string file, std::string object, ContentReport& problems)
        : file_(std::move(file)), object_(std::move(object)), problems_(problems) {}

    // The result is false in every case, so a check can report and refuse in one statement: return
    // check.Fail(...).
    bool Fail(const std::string& field, std::string message) {
        problems_.Add(file_, object_, field, std::move(message));
        return false;
    }

    // A whole number in [min, max]; `what` says what it is when it is missing.
    bool Whole(const std::optional<double>& value, const std::string& field, const char* what,
               int64_t min, int64_t max, int64_t& out) {
        if (!value) {
            return Fail(field, std::string("missing (") + what + ")");
        }
        // 2.5 is refused here because its floor is 2. A NaN is refused too, as it equals nothing,
        // itself included. An infinity passes this line and is caught by the range checks below.
        if (std::floor(*value) != *value) {
            return Fail(field, "must be a whole number (" + std::string(what) + ")");
        }
        if (*value < static_cast<double>(min)) {
            return Fail(field, "must be at least " + std::to_string(min));
        }
        if (*value > static_cast<double>(max)) {
            return Fail(field, "must be at most " + std::to_string(max));
        }
        // The cast has to follow the range checks: converting a double that does not fit an
        // int64_t is undefined. `out` is written on success only.
        out = static_cast<int64_t>(*value);
        return true;
    }

    // A number that is finite as a float: positions and values feed arithmetic that an infinity
    // would turn into NaN.
    bool Finite(double value, const std::string& field, const std::string& what, float& out) {
        // The limit is the float's, not the double's: 1e39 is a fine double but would become
        // infinite in the cast below. `what` prefixes the message, as in "x must be...".
        if (std::fabs(value) > FLT_MAX) {
            return Fail(field,
                        what + "must be a finite number, not " + NumberText::FormatFloat(value));
        }
        out = static_cast<float>(value);
        return true;
    }

    bool Number(const std::optional<double>& value, const std::string& field, float& out) {
        return value ? Finite(*value, field, "", out) : Fail(field, "missing (a number)");
    }

    // "x" and "y" of `record` (at `where`) together, or neither when not `required`.
    template <class Record>
    bool XY(const Record& record, const std::string& where, bool required, bool& has,
            Vector2& out) {
        // One coordinate is enough to count as giving a position, and then the other is needed as
        // well: {"x": 5} in a touch fails with "touch.y" missing.
        has = record.x || record.y;
        if (!has && !required) {
            return true;
        }
        // Reached with no coordinates only when they are required; Number then reports the missing
        // x, and the && stops there so that one problem is reported per event.
        has = true;
        return Number(record.x, where + ".x", out.x) && Number(record.y, where + ".y", out.y);
    }

    bool Point(const std::optional<std::vector<double>>& value, const std::string& field,
               Vector2& out) {
        if (!value) {
            return Fail(field, "missing ([x, y])");
        }
        if (value->size() != 2) {
            return Fail(field, "must be [x, y] with two numbers");
        }
        // The field name is the same for both numbers, so the "x " or "y " prefix is what tells
        // the reader which one is bad.
        return Finite((*value)[0], field, "x ", out.x) && Finite((*value)[1], field, "y ", out.y);
    }

    // Takes the frame of the last event a tap or drag expands to. The start frame alone has
    // already been checked by ReadEvent, but the expansion may run past the limit.
    bool EndsInTime(uint64_t last) {
        return last <= ScriptedInput::kMaxFrame ||
               Fail("frame", "ends on frame " + std::to_string(last) +
                                 ", after the last frame a script may name (" +
                                 std::to_string(ScriptedInput::kMaxFrame) + ")");
    }

private:
    std::string file_;
    std::string object_;
    ContentReport& problems_;
};

// The kind of an event: the one of its kind fields it gives.
const char* KindOf(const EventRecord& e, EventChecker& check) {
    // Presence decides, not the value: {"quit": false} still gives the kind quit. The names are
    // string literals, so the returned pointer stays valid after this array is gone.
    const std::pair<const char*, bool> kinds[] = {
        {"touch", e.touch.has_value()},     {"tap", e.tap.has_value()},
        {"drag", e.drag.has_value()},       {"button", e.button.has_value()},
        {"axis", e.axis.has_value()},       {"pointer", e.pointer.has_value()},
        {"quit", e.quit.has_value()},       {"text", e.text.has_value()},
        {"textKey", e.textKey.has_value()},
    };
    const char* kind = nullptr;
    for (const auto& [name, given] : kinds) {
        if (given && kind != nullptr) {
            // Stops at the first clash. With touch, tap and drag all given, the message names
            // touch and tap, following the order of the list above.
            check.Fail("", "has both \"" + std::string(kind) + "\" and \"" + name +
                               "\"; one kind per event");
            return nullptr;
        }
        // Keeps the kind already found while the remaining ones are checked for a clash.
        kind = given ? name : kind;
    }
    if (kind == nullptr) {
        check.Fail("",
                   "gives no event kind (one of touch, tap, drag, button, axis, pointer, "
                   "quit, text, textKey)");
    }
    return kind;
}

bool ReadTouch(const TouchRecord& touch, uint64_t frame, EventChecker& check,
               std::vector<ScriptedInput::Event>& out) {
    ScriptedInput::Event e;
    e.frame = frame;
    e.kind = ScriptedInput::EventKind::Touch;
    int64_t id = 0;
    // The upper bound is what makes the cast to int32_t below lossless.
    if (!check.Whole(touch.id, "touch.id", "the finger id", 0, INT32_MAX, id)) {
        return false;
    }
    e.touchId = static_cast<int32_t>(id);
    if (!touch.phase) {
        return check.Fail("touch.phase", std::string("missing (one of ") + kPhaseList + ")");
    }
    const auto known = std::find_if(std::begin(kPhases), std::end(kPhases),
                                    [&](const PhaseName& p) { return p.text == *touch.phase; });
    if (known == std::end(kPhases)) {
        return check.Fail("touch.phase",
                          "\"" + *touch.phase + "\" is not one of " + std::string(kPhaseList));
    }
    e.phase = known->phase;
    // A finger that stays, lifts or is canceled may leave out its position, and hasPosition then
    // stays false. If it gives one coordinate it must still give both.
    const bool needsPosition = e.phase == TouchPhase::Began || e.phase == TouchPhase::Moved;
    if (!check.XY(touch, "touch", needsPosition, e.hasPosition, e.position)) {
        return false;
    }
    out.push_back(e);
    return true;
}

bool ReadTap(const TapRecord& tap, uint64_t frame, EventChecker& check,
             std::vector<ScriptedInput::Event>& out) {
    int64_t id = 0;
    Vector2 at{};
    bool has = false;
    // A tap lifts on the frame after it begins, so one that starts on kMaxFrame itself is refused.
    // The checks run in order and stop at the first failure.
    if (!check.Whole(tap.id, "tap.id", "the finger id", 0, INT32_MAX, id) ||
        !check.XY(tap, "tap", true, has, at) || !check.EndsInTime(frame + 1)) {
        return false;
    }
    // A scratch script lets the file's tap go through AddTap, so a tap means the same events
    // whether it is written in JSON or added from code.
    ScriptedInput taps;
    taps.AddTap(frame, static_cast<int32_t>(id), at.x, at.y);
    out.insert(out.end(), taps.Events().begin(), taps.Events().end());
    return true;
}

bool ReadDrag(const DragRecord& drag, uint64_t frame, EventChecker& check,
              std::vector<ScriptedInput::Event>& out) {
    int64_t id = 0;
    int64_t frames = 0;
    Vector2 from{};
    Vector2 to{};
    // The finger lifts one frame after the last move: a drag from frame 10 over 5 frames moves on
    // 11 to 15 and ends on 16, and 16 is what EndsInTime gets. The frame count is checked before
    // it is used in that sum.
    if (!check.Whole(drag.id, "drag.id", "the finger id", 0, INT32_MAX, id) ||
        !check.Point(drag.from, "drag.from", from) || !check.Point(drag.to, "drag.to", to) ||
        !check.Whole(drag.frames, "drag.frames", "how many frames the drag takes", 1,
                     ScriptedInput::kMaxDragFrames, frames) ||
        !check.EndsInTime(frame + static_cast<uint64_t>(frames) + 1)) {
        return false;
    }
    ScriptedInput drags;
    drags.AddDrag(frame, static_cast<int32_t>(id), from, to, static_cast<int32_t>(frames));
    out.insert(out.end(), drags.Events().begin(), drags.Events().end());
    return true;
}

bool ReadPointer(const PointerRecord& pointer, uint64_t frame, EventChecker& check,
                 std::vector<ScriptedInput::Event>& out) {
    ScriptedInput::Event e;
    e.frame = frame;
    e.kind = ScriptedInput::EventKind::Pointer;
    // The position is optional here, since a button or scroll event may happen wherever the
    // pointer already is.
    if (!check.XY(pointer, "pointer", false, e.hasPosition, e.position)) {
        return false;
    }
    if (pointer.button) {
        int64_t button = 0;
        if (!check.Whole(pointer.button, "pointer.button", "0, 1 or 2", 0, 2, button)) {
            return false;
        }
        // A button and its state come as a pair: a button without "down" fails here, and "down"
        // without a button fails in the branch below.
        if (!pointer.down) {
            return check.Fail("pointer.down", "missing (true or false)");
        }
        e.pointerButton = static_cast<int32_t>(button);
        e.down = *pointer.down;
    } else if (pointer.down) {
        return check.Fail("pointer.down", "needs a \"button\" (0, 1 or 2)");
    }
    // Checks and stores in one step; without a scroll the event's default stays.
    if (pointer.scroll && !check.Finite(*pointer.scroll, "pointer.scroll", "", e.scroll)) {
        return false;
    }
    // A negative pointerButton means no button was given. Scroll is judged by presence, so an
    // explicit 0 is accepted. One event may carry a position, a button and a scroll together.
    if (!e.hasPosition && e.pointerButton < 0 && !pointer.scroll) {
        return check.Fail("", "pointer event gives none of \"x\"/\"y\", \"button\", \"scroll\"");
    }
    out.push_back(e);
    return true;
}

bool ReadText(const EventRecord& record, uint64_t frame, EventChecker& check,
              std::vector<ScriptedInput::Event>& out) {
    ScriptedInput::Event e;
    e.frame = frame;
    if (record.text) {
        // The limit counts UTF-8 bytes, not characters: "é" uses two of them.
        if (record.text->empty() || record.text->size() > ScriptedInput::kMaxTextBytes) {
            return check.Fail("text",
                              "must type 1 to " + std::to_string(ScriptedInput::kMaxTextBytes) +
                                  " bytes of text, not " + std::to_string(record.text->size()));
        }
        // Typed text travels in the name field, the one that button and axis events use for their
        // names.
        e.kind = ScriptedInput::EventKind::Text;
        e.name = *record.text;
        out.push_back(std::move(e));
        return true;
    }
    // Dereferencing textKey without a check relies on ReadEvent, which comes here only when KindOf
    // found text or textKey; without text it must be the latter.
    const auto known =
        std::find_if(std::begin(kTextKeys), std::end(kTextKeys),
                     [&](const TextKeyName& k) { return k.text == *record.textKey; });
    if (known == std::end(kTextKeys)) {
        return check.Fail("textKey",
                          "\"" + *record.textKey + "\" is not one of " + std::string(kTextKeyList));
    }
    e.kind = ScriptedInput::EventKind::TextKey;
    e.textKey = known->key;
    e.select = record.select.value_or(false);
    out.push_back(std::move(e));
    return true;
}

// The timeline events `record` stands for (a tap or drag gives several); false when it is bad.
bool ReadEvent(const EventRecord& record, EventChecker& check,
               std::vector<ScriptedInput::Event>& out) {
    // The frame is read first because every kind needs it, and bounding it by kMaxFrame also keeps
    // the later sums for taps and drags small.
    int64_t frame64 = 0;
    if (!check.Whole(record.frame, "frame", "the frame it happens on", 0,
                     static_cast<int64_t>(ScriptedInput::kMaxFrame), frame64)) {
        return false;
    }
    const uint64_t frame = static_cast<uint64_t>(frame64);
    const char* kind = KindOf(record, check);
    if (kind == nullptr) {
        return false;
    }
    // A string_view makes the comparisons below compare characters; == on the const char* would
    // compare addresses.
    const std::string_view k = kind;
    // Refuses fields that would otherwise be ignored without a word, such as a "value" on a button
    // event. A pointer's own "down" lies inside its record and is not affected.
    if (record.down && k != "button") {
        return check.Fail("down", "only a button event has it");
    }
    if (record.value && k != "axis") {
        return check.Fail("value", "only an axis event has it");
    }
    if (record.select && k != "textKey") {
        return check.Fail("select", "only a textKey event has it");
    }
    if (k == "text" || k == "textKey") {
        return ReadText(record, frame, check, out);
    }
    if (k == "touch") {
        return ReadTouch(*record.touch, frame, check, out);
    }
    if (k == "tap") {
        return ReadTap(*record.tap, frame, check, out);
    }
    if (k == "drag") {
        return ReadDrag(*record.drag, frame, check, out);
    }
    if (k == "pointer") {
        return ReadPointer(*record.pointer, frame, check, out);
    }
    // What is left is a button, an axis or a quit; the other kinds have returned above.
    ScriptedInput::Event e;
    e.frame = frame;
    if (k == "button" || k == "axis") {
        e.kind = k == "button" ? ScriptedInput::EventKind::Button : ScriptedInput::EventKind::Axis;
        e.name = k == "button" ? *record.button : *record.axis;
        if (e.name.empty()) {
            return check.Fail(kind, "must be a non-empty name");
        }
        if (k == "button" && !record.down) {
            return check.Fail("down", "missing (true or false)");
        }
        // An axis event gets false here, since a "down" on it was refused earlier.
        e.down = record.down.value_or(false);
        if (k == "axis" && !check.Number(record.value, "value", e.value)) {
            return false;
        }
        out.push_back(e);
    } else if (*record.quit) {
        // {"quit": false} adds nothing to the timeline, yet the record counts as good and is not
        // reported.
        e.kind = ScriptedInput::EventKind::Quit;
        out.push_back(e);
    }
    return true;
}

}  // namespace

ScriptedInput ScriptedInput::LoadFile(const std::string& path, ContentReport* report,
                                      std::string_view label) {
    return Read(JsonDocument::FromFile(path, label), report);
}

ScriptedInput ScriptedInput::Parse(std::string_view text, std::string_view sourceName,
                                   ContentReport* report) {
    return Read(JsonDocument::FromText(text, sourceName), report);
}

// A document that did not parse gives a script without events, but its problems still reach
// errors_ and the report, because only ReadEvents depends on parsing.
ScriptedInput ScriptedInput::Read(JsonDocument document, ContentReport* report) {
    ScriptedInput script;
    if (document.parsed) {
        script.ReadEvents(document.root, document.file, document.problems);
    }
    for (const ContentProblem& problem : document.problems.Problems()) {
        script.errors_.push_back(problem.ToString());
    }
    document.problems.HandTo(report);
    return script;
}

void ScriptedInput::ReadEvents(const nlohmann::json& root, const std::string& file,
                               ContentReport& problems) {
    ScriptHeader header;
    // "events" is passed by name because ScriptHeader does not visit it; the list is read
    // separately below.
    const bool headerRead =
        JsonFieldReader::ReadRecord(root, header, file, "", problems, {"events"});
    if (header.step) {
        // Both limits are allowed values. A missing or refused step leaves step_ as it was, and
        // the events are read all the same.
        if (*header.step < kMinStep || *header.step > kMaxStep) {
            problems.Add(file, "", "step",
                         "must be a number of seconds from 0.0001 to 1; playing at 1/60 s");
        } else {
            step_ = *header.step;
        }
    }
    const auto events = root.is_object() ? root.find("events") : root.end();
    // The comparison with end() must come first, as the end iterator may not be dereferenced. A
    // root that is not an object is given end() too, so it takes the same way out.
    if (events == root.end() || !events->is_array()) {
        // A file that is not a script says so once: the reader may already have said why.
        if (headerRead || (root.is_object() && events != root.end())) {
            // A list of the wrong type is reported even when the header failed, whereas a missing
            // one is reported only after a good header.
            problems.Add(file, "", "events",
                         events == root.end() ? "missing (the list of events)"
                                              : "expected an array of events");
        }
        return;
    }
    // Reused from record to record and cleared each time; it holds the events of one record until
    // all of its checks have passed.
    std::vector<Event> read;
    for (size_t i = 0; i < events->size(); ++i) {
        // Counted from 0, so the first record in the file is "event 0" in messages.
        const std::string object = "event " + std::to_string(i);
        EventRecord record;
        read.clear();
        EventChecker check(file, object, problems);
        // The order matters: ReadEvent runs only on a record whose fields were read, and Add below
        // only on events that passed both.
        if (!JsonFieldReader::ReadRecord((*events)[i], record, file, object, problems) ||
            !ReadEvent(record, check, read)) {
            continue;  // skipped, the rest still loads
        }
        // The limit counts timeline events, not records: a drag over 5 frames adds 7. A record
        // goes in whole or not at all, so a drag is never cut off before its finger lifts.
        if (events_.size() + read.size() > kMaxEvents) {
            check.Fail("", "the script would hold more than " + std::to_string(kMaxEvents) +
                               " events; this event and the " +
                               std::to_string(events->size() - i - 1) + " after it are skipped");
            // Stops instead of skipping, so that no smaller event further down slips in after a
            // gap. With 10 records and a stop at index 7, the message speaks of 2 after it.
            break;
        }
        for (Event& e : read) {
            Add(std::move(e));
        }
    }
}

void ScriptedInput::Add(Event event) {
    // Comparing with the last event is enough to notice disorder: adding frames 5, 9, 7 clears the
    // flag at 7. Equal frames leave it set, as they are in order already.
    if (!events_.empty() && event.frame < events_.back().frame) {
        sorted_ = false;
    }
    events_.push_back(std::move(event));
}

// Sorts only when an Add broke the order, so repeated calls on an unchanged script cost nothing.
// Although const, the first call after such an Add reorders events_. The reference shows the live
// list, and a later Add may invalidate iterators into it.
const std::vector<ScriptedInput::Event>& ScriptedInput::Events() const {
    if (!sorted_) {
        // The sort must be stable: events of one frame are to stay in the order they were added,
        // or a finger's Ended could come before its Began.
        std::stable_sort(events_.begin(), events_.end(),
                         [](const Event& a, const Event& b) { return a.frame < b.frame; });
        sorted_ = true;
    }
    return events_;
}

void ScriptedInput::AddTouch(uint64_t frame, int32_t id, TouchPhase phase, float x, float y) {
    Event e;
    e.frame = frame;
    e.kind = EventKind::Touch;
    e.touchId = id;
    e.phase = phase;
    e.hasPosition = true;
    e.position = Vector2{x, y};
    Add(std::move(e));
}

// Began and Ended fall on neighboring frames at the same place, so the finger is down for one
// frame step.
void ScriptedInput::AddTap(uint64_t frame, int32_t id, float x, float y) {
    AddTouch(frame, id, TouchPhase::Began, x, y);
    AddTouch(frame + 1, id, TouchPhase::Ended, x, y);
}

// Gives frames + 2 events. From (0,0) to (100,50) over 4 frames starting at 10: Began on 10, Moved
// on 11 at (25,12.5), on 12 at (50,25), on 13 at (75,37.5) and on 14 at (100,50), then Ended on
// 15.
void ScriptedInput::AddDrag(uint64_t frame, int32_t id, Vector2 from, Vector2 to, int32_t frames) {
    // Zero or a negative count becomes 1, which also keeps the division below from dividing by
    // zero. ReadDrag refuses such counts before they get here.
    frames = std::clamp(frames, 1, kMaxDragFrames);
    AddTouch(frame, id, TouchPhase::Began, from.x, from.y);
    // In doubles: `to - from` of two far-apart floats would overflow a float.
    const auto lerp = [](float a, float b, double t) {
        // Going from -3e38 to 3e38 is a distance of 6e38, more than a float holds; the cast of b
        // makes the whole sum a double, and the result lies between the two ends again.
        return static_cast<float>(a + (static_cast<double>(b) - a) * t);
    };
    for (int32_t step = 1; step <= frames; ++step) {
        // The last step lands exactly on `to`, free of rounding.
        const double t = static_cast<double>(step) / static_cast<double>(frames);
        const Vector2 at =
            step == frames ? to : Vector2{lerp(from.x, to.x, t), lerp(from.y, to.y, t)};
        AddTouch(frame + static_cast<uint64_t>(step), id, TouchPhase::Moved, at.x, at.y);
    }
    // The lift has a frame of its own after the last move, so the arrival at `to` is still a move
    // with the finger down.
    AddTouch(frame + static_cast<uint64_t>(frames) + 1, id, TouchPhase::Ended, to.x, to.y);
}

void ScriptedInput::AddButton(uint64_t frame, std::string name, bool down) {
    Event e;
    e.frame = frame;
    e.kind = EventKind::Button;
    e.name = std::move(name);
    e.down = down;
    Add(std::move(e));
}

void ScriptedInput::AddAxis(uint64_t frame, std::string name, float value) {
    Event e;
    e.frame = frame;
    e.kind = EventKind::Axis;
    e.name = std::move(name);
    e.value = value;
    Add(std::move(e));
}

// One event carries both the move to (x, y) and the button change.
void ScriptedInput::AddPointer(uint64_t frame, float x, float y, int32_t button, bool down) {
    Event e;
    e.frame = frame;
    e.kind = EventKind::Pointer;
    e.hasPosition = true;
    e.position = Vector2{x, y};
    // Any number outside 0..2 becomes -1, the mark for no button, so passing -1 gives a plain
    // move; `down` is stored but then belongs to no button.
    e.pointerButton = button >= 0 && button <= 2 ? button : -1;
    e.down = down;
    Add(std::move(e));
}

// A scroll is a pointer event too, and it carries the place where the wheel turns.
void ScriptedInput::AddScroll(uint64_t frame, float x, float y, float scroll) {
    Event e;
    e.frame = frame;
    e.kind = EventKind::Pointer;
    e.hasPosition = true;
    e.position = Vector2{x, y};
    e.scroll = scroll;
    Add(std::move(e));
}

// The length limit of ReadText is not applied here; it belongs to reading files.
void ScriptedInput::AddText(uint64_t frame, std::string utf8) {
    Event e;
    e.frame = frame;
    e.kind = EventKind::Text;
    e.name = std::move(utf8);
    Add(std::move(e));
}

void ScriptedInput::AddTextKey(uint64_t frame, TextKey key, bool select) {
    Event e;
    e.frame = frame;
    e.kind = EventKind::TextKey;
    e.textKey = key;
    e.select = select;
    Add(std::move(e));
}

void ScriptedInput::AddQuit(uint64_t frame) {
    Event e;
    e.frame = frame;
    e.kind = EventKind::Quit;
    Add(std::move(e));
}

}  // namespace Engine
