#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"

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
        if (it->is_number_unsigned()) {
            uint64_t value = it->get<uint64_t>();
            if (value > static_cast<uint64_t>(max)) {
                return Fail("\"" + std::string(key) + "\" is too large");
            }
            out = static_cast<int64_t>(value);
        } else if (it->is_number_integer()) {
            out = it->get<int64_t>();
        } else {
            return Fail("\"" + std::string(key) + "\" must be a whole number (" + what + ")");
        }
        if (out < min) {
            return Fail("\"" + std::string(key) + "\" must be at least " + std::to_string(min) +
                        " (" + what + ")");
        }
        return true;
    }

    bool ReadFloat(const Json& object, const char* key, float& out) {
        auto it = object.find(key);
        if (it == object.end()) {
            return Fail("missing \"" + std::string(key) + "\" (a number)");
        }
        if (!it->is_number()) {
            return Fail("\"" + std::string(key) + "\" must be a number");
        }
        out = it->get<float>();
        return true;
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
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            return Fail("\"" + std::string(key) + "\" must be [x, y] with two numbers");
        }
        out.x = (*it)[0].get<float>();
        out.y = (*it)[1].get<float>();
        return true;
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
    if (!r.ReadInt(entry, "frame", 0, std::numeric_limits<int64_t>::max(), frame64,
                   "the frame it happens on")) {
        return false;
    }
    const uint64_t frame = static_cast<uint64_t>(frame64);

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
            if (!r.ReadXY(body, true, e.hasPosition, e.position)) {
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
            !r.ReadInt(body, "frames", 1, std::numeric_limits<int32_t>::max(), frames,
                       "how many frames the drag takes")) {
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
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ScriptedInput script;
        script.errors_.push_back("input script " + path + ": cannot open the file");
        Log::Error(script.errors_.back());
        return script;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path);
}

ScriptedInput ScriptedInput::Parse(std::string_view text, std::string_view sourceName) {
    ScriptedInput script;
    const std::string source = "input script " + std::string(sourceName);
    auto fail = [&](const std::string& message) {
        script.errors_.push_back(source + ": " + message);
        Log::Error(script.errors_.back());
    };

    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        fail(std::string("not valid JSON (") + e.what() + ")");
        return script;
    }
    auto events = root.is_object() ? root.find("events") : root.end();
    if (!root.is_object() || events == root.end() || !events->is_array()) {
        fail("expected an object with an \"events\" list");
        return script;
    }

    std::vector<Event> read;
    for (size_t i = 0; i < events->size(); ++i) {
        read.clear();
        std::string error;
        if (ReadEvent((*events)[i], read, error)) {
            for (Event& e : read) {
                script.Add(std::move(e));
            }
        } else {
            fail("event " + std::to_string(i) + ": " + error + "; event skipped");
        }
    }
    return script;
}

void ScriptedInput::Add(Event event) {
    auto at = std::upper_bound(events_.begin(), events_.end(), event.frame,
                               [](uint64_t frame, const Event& e) { return frame < e.frame; });
    events_.insert(at, std::move(event));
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
    frames = std::max(frames, 1);
    AddTouch(frame, id, TouchPhase::Began, from.x, from.y);
    for (int32_t step = 1; step <= frames; ++step) {
        // The last step lands exactly on `to`, free of rounding.
        const float t = static_cast<float>(step) / static_cast<float>(frames);
        const Vector2 at = step == frames ? to : Vector2::LerpUnclamped(from, to, t);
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
