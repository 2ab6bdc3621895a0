#include "engine/backends/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/input/KeyNames.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

int32_t PointerButtonOf(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

void SdlInput::KeyState::Set(bool isDown) {
    if (isDown && !held) {
        held = true;
        pressed = true;
    } else if (!isDown && held) {
        held = false;
        released = true;
    }
}

void SdlInput::KeyState::Publish() {
    down = pressed;
    up = released;
    pressed = released = false;
}

SdlInput::SdlInput(std::shared_ptr<SdlWindow> window) : window_(std::move(window)) {
    if (window_) {
        window_->SetEventListener([this](const SDL_Event& event) { HandleEvent(event); });
    }
}

SdlInput::~SdlInput() {
    if (window_) {
        window_->SetEventListener(nullptr);
    }
}

int32_t SdlInput::KeyCodeFor(std::string_view keyName) {
    const KeyNames::Entry* entry = KeyNames::Find(keyName);
    if (entry == nullptr || entry->kind != KeyNames::Kind::Key) {
        return 0;
    }
    return SDL_GetKeyFromName(entry->platformName.c_str());
}

std::vector<SdlInput::KeyRef> SdlInput::Resolve(const std::vector<std::string>& names,
                                                std::string_view owner) {
    std::vector<KeyRef> keys;
    for (const std::string& name : names) {
        const KeyNames::Entry* entry = KeyNames::Find(name);
        if (entry != nullptr && entry->kind == KeyNames::Kind::PointerButton) {
            keys.push_back({KeySource::Pointer, entry->code});
        } else if (entry != nullptr && entry->kind == KeyNames::Kind::Wheel) {
            keys.push_back({KeySource::Wheel, entry->code});
        } else if (const int32_t code = KeyCodeFor(name); code != 0) {
            keys.push_back({KeySource::Keyboard, code});
        } else {
            Log::Warning("Input '" + std::string(owner) + "' names the unknown key '" + name +
                         "'; it is ignored.");
        }
    }
    return keys;
}

void SdlInput::SetSettings(InputSettings settings) {
    InputService::SetSettings(std::move(settings));
    buttons_.clear();
    axes_.clear();
    for (const InputSettings::ButtonBinding& binding : settings_.Buttons()) {
        buttons_[binding.name] = Resolve(binding.keys, binding.name);
    }
    for (const InputSettings::AxisBinding& binding : settings_.Axes()) {
        AxisKeys& axis = axes_[binding.name];
        axis.negative = Resolve(binding.negative, binding.name);
        axis.positive = Resolve(binding.positive, binding.name);
        const auto isWheel = [](const KeyRef& k) { return k.source == KeySource::Wheel; };
        axis.instant = std::any_of(axis.negative.begin(), axis.negative.end(), isWheel) ||
                       std::any_of(axis.positive.begin(), axis.positive.end(), isWheel);
    }
}

void SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            OnPointerMoved(
                {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (const int32_t button = PointerButtonOf(event.button.button); button >= 0) {
                OnPointerButton(
                    button, event.type == SDL_MOUSEBUTTONDOWN,
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                    event.button.which == SDL_TOUCH_MOUSEID);
            }
            break;
        case SDL_MOUSEWHEEL: {
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            OnWheel({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat == 0) {
                OnKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int32_t action = event.type == SDL_FINGERDOWN
                                       ? kFingerDown
                                       : (event.type == SDL_FINGERUP ? kFingerUp : kFingerMove);
            OnFinger(event.tfinger.touchId, event.tfinger.fingerId, action,
                     {event.tfinger.x, event.tfinger.y});
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                OnFocusLost();
            }
            break;
        default:
            break;
    }
}

Vector2 SdlInput::ToPixels(Vector2 windowPosition) const {
    const Vector2 scale = window_ ? window_->PixelScale() : Vector2::One();
    return {windowPosition.x * scale.x,
            static_cast<float>(Screen::Height() - 1) - windowPosition.y * scale.y};
}

SdlInput::LiveTouch* SdlInput::FindLive(int32_t id) {
    for (LiveTouch& t : live_) {
        if (t.id == id && !t.reportedEnd) {
            return &t;
        }
    }
    return nullptr;
}

SdlInput::LiveTouch* SdlInput::FindLiveFinger(int64_t device, int64_t finger) {
    for (LiveTouch& t : live_) {
        if (t.id != 0 && t.device == device && t.finger == finger && !t.ending) {
            return &t;
        }
    }
    return nullptr;
}

int32_t SdlInput::FreeFingerId() const {
    for (int32_t id = 1;; ++id) {
        const bool used = std::any_of(live_.begin(), live_.end(),
                                      [id](const LiveTouch& t) { return t.id == id; });
        if (!used) {
            return id;
        }
    }
}

void SdlInput::OnPointerMoved(Vector2 windowPosition) {
    pointer_ = ToPixels(windowPosition);
    if (LiveTouch* touch = FindLive(0); touch != nullptr && !touch->ending) {
        touch->position = pointer_;
    }
}

void SdlInput::OnPointerButton(int32_t button, bool pressed, Vector2 windowPosition,
                               bool fromTouch) {
    if (button < 0 || button > 2) {
        return;
    }
    pointer_ = ToPixels(windowPosition);
    pointerButtons_[static_cast<size_t>(button)].Set(pressed);
    if (button != 0 || fromTouch) {
        return;
    }
    LiveTouch* touch = FindLive(0);
    if (pressed) {
        if (touch != nullptr) {
            // Let go and pressed again before anyone looked: the same touch carries on.
            touch->ending = false;
            touch->position = pointer_;
        } else {
            LiveTouch fresh;
            fresh.id = 0;
            fresh.position = fresh.framePosition = pointer_;
            live_.push_back(fresh);
        }
    } else if (touch != nullptr) {
        touch->position = pointer_;
        touch->ending = true;
        touch->endPhase = TouchPhase::Ended;
    }
}

void SdlInput::OnWheel(Vector2 delta) {
    pendingScroll_ += delta;
}

void SdlInput::OnKey(int32_t keyCode, bool pressed) {
    keys_[keyCode].Set(pressed);
}

void SdlInput::OnFinger(int64_t device, int64_t finger, int32_t action, Vector2 normalised) {
    const Vector2 position{normalised.x * static_cast<float>(Screen::Width()),
                           (1.0f - normalised.y) * static_cast<float>(Screen::Height())};
    LiveTouch* touch = FindLiveFinger(device, finger);
    if (action == kFingerDown) {
        if (touch == nullptr) {
            LiveTouch fresh;
            fresh.id = FreeFingerId();
            fresh.device = device;
            fresh.finger = finger;
            fresh.position = fresh.framePosition = position;
            live_.push_back(fresh);
        }
        return;
    }
    if (touch == nullptr) {
        return;
    }
    touch->position = position;
    if (action == kFingerUp) {
        touch->ending = true;
        touch->endPhase = TouchPhase::Ended;
    }
}

void SdlInput::OnFocusLost() {
    for (auto& [code, state] : keys_) {
        state.Set(false);
    }
    for (KeyState& state : pointerButtons_) {
        state.Set(false);
    }
    for (LiveTouch& touch : live_) {
        if (!touch.ending) {
            touch.ending = true;
            touch.endPhase = TouchPhase::Canceled;
        }
    }
}

void SdlInput::PublishTouches() {
    live_.erase(std::remove_if(live_.begin(), live_.end(),
                               [](const LiveTouch& t) { return t.reportedEnd; }),
                live_.end());
    touches_.clear();
    for (LiveTouch& t : live_) {
        Touch out;
        out.fingerId = t.id;
        out.position = t.position;
        if (t.began) {
            out.phase = TouchPhase::Began;
            t.began = false;
        } else {
            out.deltaPosition = t.position - t.framePosition;
            if (t.ending) {
                out.phase = t.endPhase;
                t.reportedEnd = true;
            } else {
                out.phase = out.deltaPosition == Vector2::Zero() ? TouchPhase::Stationary
                                                                 : TouchPhase::Moved;
            }
        }
        t.framePosition = t.position;
        touches_.push_back(out);
    }
}

void SdlInput::Poll(uint64_t /*frame*/) {
    if (window_) {
        window_->PumpEvents();
    }
    for (auto& [code, state] : keys_) {
        state.Publish();
    }
    for (KeyState& state : pointerButtons_) {
        state.Publish();
    }
    scroll_ = pendingScroll_;
    pendingScroll_ = Vector2::Zero();
    wheel_[0].Set(scroll_.y > 0.0f);
    wheel_[1].Set(scroll_.y < 0.0f);
    for (KeyState& state : wheel_) {
        state.Publish();
    }
    PublishTouches();

    const float step = kAxisSpeed * Time::UnscaledDeltaTime();
    for (auto& [name, axis] : axes_) {
        const float raw = RawValue(axis);
        if (axis.instant) {
            axis.smoothed = raw;
            continue;
        }
        if (raw * axis.smoothed < 0.0f) {
            axis.smoothed = 0.0f;
        }
        axis.smoothed = Mathf::MoveTowards(axis.smoothed, raw, step);
    }
}

Touch SdlInput::GetTouch(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(touches_.size())) {
        return Touch{};
    }
    return touches_[static_cast<size_t>(index)];
}

bool SdlInput::PointerButton(int32_t button) const {
    return button >= 0 && button <= 2 && pointerButtons_[static_cast<size_t>(button)].held;
}

bool SdlInput::PointerButtonDown(int32_t button) const {
    return button >= 0 && button <= 2 && pointerButtons_[static_cast<size_t>(button)].down;
}

bool SdlInput::PointerButtonUp(int32_t button) const {
    return button >= 0 && button <= 2 && pointerButtons_[static_cast<size_t>(button)].up;
}

const SdlInput::KeyState* SdlInput::StateOf(const KeyRef& key) const {
    if (key.source == KeySource::Pointer) {
        return key.code >= 0 && key.code <= 2 ? &pointerButtons_[static_cast<size_t>(key.code)]
                                              : nullptr;
    }
    if (key.source == KeySource::Wheel) {
        return &wheel_[key.code > 0 ? 0 : 1];
    }
    const auto found = keys_.find(key.code);
    return found != keys_.end() ? &found->second : nullptr;
}

bool SdlInput::Button(std::string_view name) const {
    const auto found = buttons_.find(name);
    if (found == buttons_.end()) {
        return false;
    }
    return std::any_of(found->second.begin(), found->second.end(), [this](const KeyRef& k) {
        const KeyState* s = StateOf(k);
        return s != nullptr && s->held;
    });
}

bool SdlInput::ButtonDown(std::string_view name) const {
    const auto found = buttons_.find(name);
    if (found == buttons_.end()) {
        return false;
    }
    return std::any_of(found->second.begin(), found->second.end(), [this](const KeyRef& k) {
        const KeyState* s = StateOf(k);
        return s != nullptr && s->down;
    });
}

bool SdlInput::ButtonUp(std::string_view name) const {
    const auto found = buttons_.find(name);
    if (found == buttons_.end() || Button(name)) {
        return false;
    }
    return std::any_of(found->second.begin(), found->second.end(), [this](const KeyRef& k) {
        const KeyState* s = StateOf(k);
        return s != nullptr && s->up;
    });
}

float SdlInput::RawValue(const AxisKeys& axis) const {
    const auto anyHeld = [this](const std::vector<KeyRef>& keys) {
        return std::any_of(keys.begin(), keys.end(), [this](const KeyRef& k) {
            const KeyState* s = StateOf(k);
            return s != nullptr && s->held;
        });
    };
    return (anyHeld(axis.positive) ? 1.0f : 0.0f) - (anyHeld(axis.negative) ? 1.0f : 0.0f);
}

float SdlInput::Axis(std::string_view name) const {
    const auto found = axes_.find(name);
    return found != axes_.end() ? found->second.smoothed : 0.0f;
}

float SdlInput::AxisRaw(std::string_view name) const {
    const auto found = axes_.find(name);
    return found != axes_.end() ? RawValue(found->second) : 0.0f;
}

bool SdlInput::AnyKey() const {
    for (const auto& [code, state] : keys_) {
        if (state.held) {
            return true;
        }
    }
    return std::any_of(pointerButtons_.begin(), pointerButtons_.end(),
                       [](const KeyState& s) { return s.held; });
}

bool SdlInput::QuitRequested() const {
    return window_ && window_->QuitRequested();
}

}  // namespace Engine
