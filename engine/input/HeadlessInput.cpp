#include "engine/input/HeadlessInput.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {
namespace {

bool IsEnd(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

void HeadlessInput::ButtonState::Set(bool pressed) {
    if (pressed && !held) {
        down = true;
    } else if (!pressed && held) {
        up = true;
    }
    held = pressed;
}

void HeadlessInput::SetScript(ScriptedInput script) {
    script_ = std::move(script);
    next_ = 0;
    frame_ = 0;
    touches_.clear();
    pointerPosition_ = Vector2{};
    scriptedPointer_ = {};
    pointer_ = {};
    scroll_ = Vector2{};
    buttons_.clear();
    axes_.clear();
    quit_ = false;
}

void HeadlessInput::Poll(uint64_t frame) {
    frame_ = frame;

    std::erase_if(touches_, [](const LiveTouch& t) { return IsEnd(t.reported); });
    for (LiveTouch& t : touches_) {
        t.began = false;
        t.framePosition = t.position;
    }
    for (auto& [name, state] : buttons_) {
        state.down = state.up = false;
    }
    for (ButtonState& state : pointer_) {
        state.down = state.up = false;
    }
    scroll_ = Vector2{};

    auto refreshPointer = [this] {
        const bool finger = AnyFingerDown();
        for (size_t b = 0; b < pointer_.size(); ++b) {
            pointer_[b].Set(scriptedPointer_[b] || (b == 0 && finger));
        }
    };
    // A touch whose end was held back from the frame it began lifts now, events or not.
    refreshPointer();
    const auto& events = script_.Events();
    while (next_ < events.size() && events[next_].frame <= frame) {
        Apply(events[next_++]);
        refreshPointer();
    }

    for (LiveTouch& t : touches_) {
        if (t.began) {
            t.reported = TouchPhase::Began;
        } else if (t.ending) {
            t.reported = t.endPhase;
        } else if (t.position != t.framePosition) {
            t.reported = TouchPhase::Moved;
        } else {
            t.reported = TouchPhase::Stationary;
        }
    }
    if (!touches_.empty()) {
        pointerPosition_ = touches_.front().position;
    }
}

void HeadlessInput::Apply(const ScriptedInput::Event& event) {
    using Kind = ScriptedInput::EventKind;
    switch (event.kind) {
        case Kind::Touch:
            ApplyTouch(event);
            break;
        case Kind::Button:
            if (!KnowsButton(event.name)) {
                WarnUnknown("button", event.name, event.frame);
            }
            buttons_[event.name].Set(event.down);
            break;
        case Kind::Axis:
            if (!KnowsAxis(event.name)) {
                WarnUnknown("axis", event.name, event.frame);
            }
            axes_[event.name] = event.value;
            break;
        case Kind::Pointer:
            if (event.hasPosition) {
                pointerPosition_ = event.position;
            }
            if (event.pointerButton >= 0 && event.pointerButton < 3) {
                scriptedPointer_[static_cast<size_t>(event.pointerButton)] = event.down;
            }
            scroll_.y += event.scroll;
            break;
        case Kind::Quit:
            quit_ = true;
            break;
    }
}

void HeadlessInput::ApplyTouch(const ScriptedInput::Event& event) {
    LiveTouch* touch = FindTouch(event.touchId);
    const std::string where = "input script: frame " + std::to_string(event.frame) + ": touch " +
                              std::to_string(event.touchId);
    if (event.phase == TouchPhase::Began) {
        if (touch) {
            Log::Warning(where + " began while already on the screen; ignored");
            return;
        }
        LiveTouch t;
        t.id = event.touchId;
        t.position = t.framePosition = event.position;
        t.began = true;
        touches_.push_back(t);
        return;
    }
    if (!touch || touch->ending) {
        Log::Warning(where + " is not on the screen; ignored");
        return;
    }
    if (event.hasPosition) {
        touch->position = event.position;
    }
    if (IsEnd(event.phase)) {
        touch->ending = true;
        touch->endPhase = event.phase;
    }
}

HeadlessInput::LiveTouch* HeadlessInput::FindTouch(int32_t id) {
    for (LiveTouch& t : touches_) {
        if (t.id == id) {
            return &t;
        }
    }
    return nullptr;
}

void HeadlessInput::WarnUnknown(std::string_view kind, const std::string& name, uint64_t frame) {
    if (warned_.insert(std::string(kind) + ":" + name).second) {
        Log::Warning("input script: frame " + std::to_string(frame) + ": " + std::string(kind) +
                     " '" + name + "' is not in the input settings; it reads as not pressed");
    }
}

bool HeadlessInput::AnyFingerDown() const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [](const LiveTouch& t) { return t.Down(); });
}

Touch HeadlessInput::GetTouch(int32_t index) const {
    if (index < 0 || index >= TouchCount()) {
        return Touch{};
    }
    const LiveTouch& t = touches_[static_cast<size_t>(index)];
    return Touch{t.id, t.reported, t.position, t.position - t.framePosition};
}

bool HeadlessInput::PointerButton(int32_t button) const {
    return button >= 0 && button < 3 && pointer_[static_cast<size_t>(button)].held;
}

bool HeadlessInput::PointerButtonDown(int32_t button) const {
    return button >= 0 && button < 3 && pointer_[static_cast<size_t>(button)].down;
}

bool HeadlessInput::PointerButtonUp(int32_t button) const {
    return button >= 0 && button < 3 && pointer_[static_cast<size_t>(button)].up;
}

const HeadlessInput::ButtonState* HeadlessInput::FindButton(std::string_view name) const {
    if (!KnowsButton(name)) {
        return nullptr;
    }
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : &it->second;
}

bool HeadlessInput::Button(std::string_view name) const {
    const ButtonState* state = FindButton(name);
    return state && state->held;
}

bool HeadlessInput::ButtonDown(std::string_view name) const {
    const ButtonState* state = FindButton(name);
    return state && state->down;
}

bool HeadlessInput::ButtonUp(std::string_view name) const {
    const ButtonState* state = FindButton(name);
    return state && state->up;
}

float HeadlessInput::Axis(std::string_view name) const {
    if (!KnowsAxis(name)) {
        return 0;
    }
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : std::clamp(it->second, -1.0f, 1.0f);
}

bool HeadlessInput::AnyKey() const {
    for (const auto& [name, state] : buttons_) {
        if (state.held && KnowsButton(name)) {
            return true;
        }
    }
    return std::any_of(pointer_.begin(), pointer_.end(),
                       [](const ButtonState& s) { return s.held; });
}

}  // namespace Engine
