#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/content/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

constexpr const char* kKinds[] = {"touch", "tap", "drag", "button", "axis", "pointer", "quit"};
constexpr const char* kKindList = "touch, tap, drag, button, axis, pointer, quit";

struct PhaseName {
    std::string_view text;
    TouchPhase phase;
};
constexpr PhaseName kPhases[] = {
    {"began", TouchPhase::Began},           {"moved", TouchPhase::Moved},
    {"stationary", TouchPhase::Stationary}, {"ended", TouchPhase::Ended},
    {"canceled", TouchPhase::Canceled},
};

// Reads one event object; the first problem found is kept in `error` and the event is dropped.
class EventReader {
public:
    explicit EventReader(std::string& error) : error_(error) {}

    bool Fail(std::string message) {
        if (error_.empty()) {
            error_ = std::move(message);
        }
        return false;
    }

    // A whole number in [min, max]; `what` names the field in messages.
    bool ReadInt(const Json& object, const char* key, int64_t min, int64_t max, int64_t& out,
                 const std::string& what) {
        auto it = object.find(key);
        if (it == object.end()) {
            return Fail("missing \"" + std::string(key) + "\" (" + what + ")");
        }
        const std::string quoted = "\"" + std::string(key) + "\"";
        if (const auto* u = it->get_ptr<const Json::number_unsigned_t*>()) {
            if (*u > static_cast<uint64_t>(max)) {
                return Fail(quoted + " must be at most " + std::to_string(max) + " (" + what + ")");
            }
            out = static_cast<int64_t>(*u);
        } else if (const auto* i = it->get_ptr<const Json::number_integer_t*>()) {
            out = *i;
        } else {
            return Fail(quoted + " must be a whole number (" + what + ")");
        }
        if (out < min) {
            return Fail(quoted + " must be at least " + std::to_string(min) + " (" + what + ")");
        }
        if (out > max) {
            return Fail(quoted + " must be at most " + std::to_string(max) + " (" + what + ")");
        }
        return true;
    }

    // A number that is finite as a float: positions and values feed arithmetic that an infinity
    // would turn into NaN.
    bool ReadNumber(const Json& value, const std::string& what, double& out) {
        if (!value.is_number()) {
            return Fail(what + " must be a number");
        }
        double number = 0;
        if (!JsonFile::ReadNumber(value, number) || std::fabs(number) > FLT_MAX) {
            return Fail(what + " must be a finite number, not " + NumberText::FormatFloat(number));
        }
        out = number;
        return true;
    }

    bool ReadNumber(const Json& value, const std::string& what, float& out) {
        double number = 0;
        if (!ReadNumber(value, what, number)) {
            return false;
        }
        out = static_cast<float>(number);
        return true;
    }

    bool ReadFloat(const Json& object, const char* key, float& out) {
        auto it = object.find(key);
        if (it == object.end()) {
            return Fail("missing \"" + std::string(key) + "\" (a number)");
        }
        return ReadNumber(*it, "\"" + std::string(key) + "\"", out);
    }

    bool ReadBool(const Json& object, const char* key, bool& out) {
        auto it = object.find(key);
        if (it == object.end()) {
            return Fail("missing \"" + std::string(key) + "\" (true or false)");
        }
        if (!it->is_boolean()) {
            return Fail("\"" + std::string(key) + "\" must be true or false");
        }
        out = it->get<bool>();
        return true;
    }

    // "x" and "y" together, or neither when `required` is false.
    bool ReadXY(const Json& object, bool required, bool& has, Vector2& out) {
        has = object.contains("x") || object.contains("y");
        if (!has && !required) {
            return true;
        }
        has = true;
        return ReadFloat(object, "x", out.x) && ReadFloat(object, "y", out.y);
    }

    bool ReadPoint(const Json& object, const char* key, Vector2& out) {
        auto it = object.find(key);
        if (it == object.end()) {
            return Fail("missing \"" + std::string(key) + "\" ([x, y])");
        }
        const std::string quoted = "\"" + std::string(key) + "\"";
        if (!it->is_array() || it->size() != 2) {
            return Fail(quoted + " must be [x, y] with two numbers");
        }
        return ReadNumber((*it)[0], quoted + " x", out.x) &&
               ReadNumber((*it)[1], quoted + " y", out.y);
    }

    bool ReadName(const Json& value, const char* kind, std::string& out) {
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
            return Fail("\"" + std::string(kind) + "\" must be a non-empty name");
        }
        out = value.get<std::string>();
        return true;
    }

    bool RequireObject(const Json& value, const char* kind) {
        return value.is_object() || Fail("\"" + std::string(kind) + "\" must be an object");
    }

private:
    std::string& error_;
};

// Reads event `entry` into `out` (a tap or drag gives several events); false when it is bad.
bool ReadEvent(const Json& entry, std::vector<ScriptedInput::Event>& out, std::string& error) {
    using Event = ScriptedInput::Event;
    using Kind = ScriptedInput::EventKind;
    EventReader r(error);
    if (!entry.is_object()) {
        return r.Fail("must be an object");
    }
    int64_t frame64 = 0;
    if (!r.ReadInt(entry, "frame", 0, static_cast<int64_t>(ScriptedInput::kMaxFrame), frame64,
                   "the frame it happens on")) {
        return false;
    }
    const uint64_t frame = static_cast<uint64_t>(frame64);
    // Taps and drags end later than they start; their ends stay within the limit too.
    const auto endsInTime = [&r](uint64_t last) {
        return last <= ScriptedInput::kMaxFrame ||
               r.Fail("ends on frame " + std::to_string(last) + ", after the last frame a script " +
                      "may name (" + std::to_string(ScriptedInput::kMaxFrame) + ")");
    };

    const char* kind = nullptr;
    for (const char* k : kKinds) {
        if (entry.contains(k)) {
            if (kind) {
                return r.Fail("has both \"" + std::string(kind) + "\" and \"" + k +
                              "\"; one kind per event");
            }
            kind = k;
        }
    }
    if (!kind) {
        std::string found;
        for (const auto& [key, value] : entry.items()) {
            if (key != "frame") {
                found += (found.empty() ? "" : ", ") + ("\"" + key + "\"");
            }
        }
        return r.Fail("unknown event kind" + (found.empty() ? "" : " " + found) +
                      " (expected one of " + kKindList + ")");
    }
    const Json& body = entry.at(kind);
    const std::string_view k = kind;

    if (k == "touch" || k == "tap") {
        if (!r.RequireObject(body, kind)) {
            return false;
        }
        Event e;
        e.frame = frame;
        e.kind = Kind::Touch;
        int64_t id = 0;
        if (!r.ReadInt(body, "id", 0, std::numeric_limits<int32_t>::max(), id, "the finger id")) {
            return false;
        }
        e.touchId = static_cast<int32_t>(id);
        if (k == "tap") {
            if (!r.ReadXY(body, true, e.hasPosition, e.position) || !endsInTime(frame + 1)) {
                return false;
            }
            out.push_back(e);
            e.frame = frame + 1;
            e.phase = TouchPhase::Ended;
            out.push_back(e);
            return true;
        }
        auto phase = body.find("phase");
        if (phase == body.end() || !phase->is_string()) {
            return r.Fail("\"phase\" must be one of began, moved, stationary, ended, canceled");
        }
        const std::string& text = phase->get_ref<const std::string&>();
        auto known = std::find_if(std::begin(kPhases), std::end(kPhases),
                                  [&](const PhaseName& p) { return p.text == text; });
        if (known == std::end(kPhases)) {
            return r.Fail("phase \"" + text +
                          "\" is not one of began, moved, stationary, ended, canceled");
        }
        e.phase = known->phase;
        const bool needsPosition = e.phase == TouchPhase::Began || e.phase == TouchPhase::Moved;
        if (!r.ReadXY(body, needsPosition, e.hasPosition, e.position)) {
            return false;
        }
        out.push_back(e);
        return true;
    }

    if (k == "drag") {
        if (!r.RequireObject(body, kind)) {
            return false;
        }
        int64_t id = 0;
        int64_t frames = 0;
        Vector2 from{};
        Vector2 to{};
        if (!r.ReadInt(body, "id", 0, std::numeric_limits<int32_t>::max(), id, "the finger id") ||
            !r.ReadPoint(body, "from", from) || !r.ReadPoint(body, "to", to) ||
            !r.ReadInt(body, "frames", 1, ScriptedInput::kMaxDragFrames, frames,
                       "how many frames the drag takes") ||
            !endsInTime(frame + static_cast<uint64_t>(frames) + 1)) {
            return false;
        }
        ScriptedInput drag;
        drag.AddDrag(frame, static_cast<int32_t>(id), from, to, static_cast<int32_t>(frames));
        out.insert(out.end(), drag.Events().begin(), drag.Events().end());
        return true;
    }

    if (k == "button" || k == "axis") {
        Event e;
        e.frame = frame;
        e.kind = k == "button" ? Kind::Button : Kind::Axis;
        if (!r.ReadName(body, kind, e.name)) {
            return false;
        }
        if (k == "button" ? !r.ReadBool(entry, "down", e.down)
                          : !r.ReadFloat(entry, "value", e.value)) {
            return false;
        }
        out.push_back(e);
        return true;
    }

    if (k == "pointer") {
        if (!r.RequireObject(body, kind)) {
            return false;
        }
        Event e;
        e.frame = frame;
        e.kind = Kind::Pointer;
        if (!r.ReadXY(body, false, e.hasPosition, e.position)) {
            return false;
        }
        if (body.contains("button")) {
            int64_t button = 0;
            if (!r.ReadInt(body, "button", 0, 2, button, "0, 1 or 2") ||
                !r.ReadBool(body, "down", e.down)) {
                return false;
            }
            e.pointerButton = static_cast<int32_t>(button);
        } else if (body.contains("down")) {
            return r.Fail("\"down\" needs a \"button\" (0, 1 or 2)");
        }
        if (body.contains("scroll") && !r.ReadFloat(body, "scroll", e.scroll)) {
            return false;
        }
        if (!e.hasPosition && e.pointerButton < 0 && !body.contains("scroll")) {
            return r.Fail("pointer event gives none of \"x\"/\"y\", \"button\", \"scroll\"");
        }
        out.push_back(e);
        return true;
    }

    // quit
    if (!body.is_boolean()) {
        return r.Fail("\"quit\" must be true or false");
    }
    if (body.get<bool>()) {
        Event e;
        e.frame = frame;
        e.kind = Kind::Quit;
        out.push_back(e);
    }
    return true;
}

}  // namespace

ScriptedInput ScriptedInput::LoadFile(const std::string& path) {
    Json root;
    std::string error;
    const bool parsed = JsonFile::Read(path, root, error);
    return Read(parsed, root, error, path);
}

ScriptedInput ScriptedInput::Parse(std::string_view text, std::string_view sourceName) {
    Json root;
    std::string error;
    const bool parsed = JsonFile::Parse(text, root, error);
    return Read(parsed, root, error, sourceName);
}

ScriptedInput ScriptedInput::Read(bool parsed, const nlohmann::json& root,
                                  const std::string& parseError, std::string_view sourceName) {
    ScriptedInput script;
    const std::string source = "input script " + std::string(sourceName);
    auto fail = [&](const std::string& message) {
        script.errors_.push_back(source + ": " + message);
        Log::Error(script.errors_.back());
    };
    if (!parsed) {
        fail(parseError);
        return script;
    }
    auto events = root.is_object() ? root.find("events") : root.end();
    if (!root.is_object() || events == root.end() || !events->is_array()) {
        fail("expected an object with an \"events\" list");
        return script;
    }
    if (auto step = root.find("step"); step != root.end()) {
        std::string error;
        double seconds = 0;
        if (!EventReader(error).ReadNumber(*step, "\"step\"", seconds) || seconds < kMinStep ||
            seconds > kMaxStep) {
            fail("\"step\" must be a number of seconds from 0.0001 to 1; playing at 1/60 s");
        } else {
            script.step_ = seconds;
        }
    }

    std::vector<Event> read;
    for (size_t i = 0; i < events->size(); ++i) {
        read.clear();
        std::string error;
        if (!ReadEvent((*events)[i], read, error)) {
            fail("event " + std::to_string(i) + ": " + error + "; event skipped");
            continue;
        }
        if (script.events_.size() + read.size() > kMaxEvents) {
            fail("event " + std::to_string(i) + ": the script would hold more than " +
                 std::to_string(kMaxEvents) + " events; this event and the " +
                 std::to_string(events->size() - i - 1) + " after it are skipped");
            break;
        }
        for (Event& e : read) {
            script.Add(std::move(e));
        }
    }
    return script;
}

void ScriptedInput::Add(Event event) {
    if (!events_.empty() && event.frame < events_.back().frame) {
        sorted_ = false;
    }
    events_.push_back(std::move(event));
}

const std::vector<ScriptedInput::Event>& ScriptedInput::Events() const {
    if (!sorted_) {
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

void ScriptedInput::AddTap(uint64_t frame, int32_t id, float x, float y) {
    AddTouch(frame, id, TouchPhase::Began, x, y);
    AddTouch(frame + 1, id, TouchPhase::Ended, x, y);
}

void ScriptedInput::AddDrag(uint64_t frame, int32_t id, Vector2 from, Vector2 to, int32_t frames) {
    frames = std::clamp(frames, 1, kMaxDragFrames);
    AddTouch(frame, id, TouchPhase::Began, from.x, from.y);
    // In doubles: `to - from` of two far-apart floats would overflow a float.
    const auto lerp = [](float a, float b, double t) {
        return static_cast<float>(a + (static_cast<double>(b) - a) * t);
    };
    for (int32_t step = 1; step <= frames; ++step) {
        // The last step lands exactly on `to`, free of rounding.
        const double t = static_cast<double>(step) / static_cast<double>(frames);
        const Vector2 at =
            step == frames ? to : Vector2{lerp(from.x, to.x, t), lerp(from.y, to.y, t)};
        AddTouch(frame + static_cast<uint64_t>(step), id, TouchPhase::Moved, at.x, at.y);
    }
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

void ScriptedInput::AddPointer(uint64_t frame, float x, float y, int32_t button, bool down) {
    Event e;
    e.frame = frame;
    e.kind = EventKind::Pointer;
    e.hasPosition = true;
    e.position = Vector2{x, y};
    e.pointerButton = button >= 0 && button <= 2 ? button : -1;
    e.down = down;
    Add(std::move(e));
}

void ScriptedInput::AddQuit(uint64_t frame) {
    Event e;
    e.frame = frame;
    e.kind = EventKind::Quit;
    Add(std::move(e));
}

}  // namespace Engine
