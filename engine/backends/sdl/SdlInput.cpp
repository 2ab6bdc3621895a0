/*
 * Feeds SDL's events into state_, the input state that the game reads. Poll pumps the window,
 * which calls HandleEvent for the events it passes on; HandleEvent unpacks each into plain values
 * and calls the matching On* method, and that method converts positions and names before it tells
 * state_. Fingers need memory of their own: fingers_ links SDL's device and finger pair to a small
 * touch id from the press until the lift or a loss of focus. The window keeps a callback into this
 * object from construction until destruction.
 */
#include "engine/backends/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/backends/sdl/SdlWindow.h"
#include "engine/input/KeyNames.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

// SDL numbers the middle button before the right one, so the values are mapped rather than
// shifted. Extra buttons give -1, which OnPointerButton drops.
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

// The KeyNames name of each SDL key code the table lists (the first of its aliases).
const std::unordered_map<int32_t, std::string>& NamesByKeyCode() {
    // Built on the first call and kept, so later key events cost one lookup. Entries without a key
    // code (0) are left out, and try_emplace keeps the first name when several entries share a
    // code.
    static const std::unordered_map<int32_t, std::string> names = [] {
        std::unordered_map<int32_t, std::string> byCode;
        const std::vector<KeyNames::Entry>& all = KeyNames::All();
        for (const KeyNames::Entry& entry : all) {
            if (const int32_t code = SdlInput::KeyCodeFor(entry.name); code != 0) {
                byCode.try_emplace(code, all[KeyNames::KeyIndex(entry)].name);
            }
        }
        return byCode;
    }();
    return names;
}

}  // namespace

SdlInput::SdlInput(std::shared_ptr<SdlWindow> window) : window_(std::move(window)) {
    if (window_) {
        window_->SetEventListener([this](const SDL_Event& event) { HandleEvent(event); });
    }
}

SdlInput::~SdlInput() {
    if (window_) {
        // The window is shared and may outlive this object; a listener left behind would call
        // HandleEvent on a destroyed `this`.
        window_->SetEventListener(nullptr);
    }
}

int32_t SdlInput::KeyCodeFor(std::string_view keyName) {
    const KeyNames::Entry* entry = KeyNames::Find(keyName);
    if (entry == nullptr || entry->kind != KeyNames::Kind::Key) {
        return 0;
    }
    // SDL answers 0 (SDLK_UNKNOWN) for a name it does not know, so this failure looks the same to
    // callers as the early return above.
    return SDL_GetKeyFromName(entry->platformName.c_str());
}

void SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            OnPointerMoved(
                {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            OnPointerButton(
                PointerButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                event.button.which == SDL_TOUCH_MOUSEID);
            break;
        case SDL_MOUSEWHEEL: {
            // A flipped ("natural") wheel reports its values negated. Multiplying by -1 undoes
            // that: a flipped -1 reaches OnWheel as 1.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            OnWheel({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            OnKey(event.key.keysym.sym, event.type == SDL_KEYDOWN, event.key.repeat != 0,
                  (event.key.keysym.mod & KMOD_SHIFT) != 0);
            break;
        case SDL_TEXTINPUT:
            OnText(event.text.text);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int32_t action = event.type == SDL_FINGERDOWN
                                       ? kFingerDown
                                       : (event.type == SDL_FINGERUP ? kFingerUp : kFingerMove);
            // SDL gives finger positions as fractions of the window, not window coordinates, so
            // they go to OnFinger and never through ToPixels.
            OnFinger(event.tfinger.touchId, event.tfinger.fingerId, action,
                     {event.tfinger.x, event.tfinger.y});
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                OnFocusLost();
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                // SDL normally follows the closing of the last window with SDL_QUIT, so OnQuit can
                // be called twice for one click.
                state_.OnQuit();
            }
            break;
        case SDL_QUIT:
            state_.OnQuit();
            break;
        default:
            break;
    }
}

// Scales to drawable pixels, then flips y. With a scale of 2 and a Screen height of 1440, window y
// 100 becomes 1439 - 200 = 1239, and window y 0 becomes 1439, the top row. Without a window the
// scale is 1.
Vector2 SdlInput::ToPixels(Vector2 windowPosition) const {
    const Vector2 scale = window_ ? window_->PixelScale() : Vector2::One();
    return {windowPosition.x * scale.x,
            static_cast<float>(Screen::Height() - 1) - windowPosition.y * scale.y};
}

// The id has to be free in both places, since state_ may still hold a touch whose finger has
// already left fingers_. With 1 and 3 taken the result is 2. Id 0 is skipped because it belongs to
// the mouse.
int32_t SdlInput::FreeFingerId() const {
    for (int32_t id = 1;; ++id) {
        const bool used =
            state_.HasTouch(id) || std::any_of(fingers_.begin(), fingers_.end(),
                                               [id](const Finger& f) { return f.id == id; });
        if (!used) {
            return id;
        }
    }
}

void SdlInput::OnPointerMoved(Vector2 windowPosition) {
    const Vector2 position = ToPixels(windowPosition);
    state_.OnPointerMoved(position);
    // Touch 0 is only ever the mouse's: this moves it while the button is held, else does nothing.
    state_.OnTouch(0, TouchPhase::Moved, position);
}

void SdlInput::OnPointerButton(int32_t button, bool pressed, Vector2 windowPosition,
                               bool fromTouch) {
    if (button < 0 || button > 2) {
        return;
    }
    const Vector2 position = ToPixels(windowPosition);
    // The position goes first, so the press counts at the event's own place even if no motion
    // event came before it.
    state_.OnPointerMoved(position);
    state_.OnPointerButton(button, pressed);
    // SDL reports a touch as finger events as well, and OnFinger makes the touch from those;
    // starting touch 0 here too would count one finger twice.
    if (button == 0 && !fromTouch) {
        state_.OnTouch(0, pressed ? TouchPhase::Began : TouchPhase::Ended, position);
    }
}

void SdlInput::OnWheel(Vector2 delta) {
    state_.OnScroll(delta);
}

void SdlInput::OnText(const char* utf8) {
    if (textInputActive_ && utf8 != nullptr) {
        state_.OnText(utf8);
    }
}

void SdlInput::OnKey(int32_t keyCode, bool pressed, bool repeat, bool shift) {
    // This runs before the repeat check below, so holding Backspace goes on deleting. An editing
    // key is not used up here: its first press is also reported as a key further down.
    if (pressed && textInputActive_) {
        static constexpr std::pair<int32_t, TextKey> kEditing[] = {
            {SDLK_BACKSPACE, TextKey::Backspace}, {SDLK_DELETE, TextKey::Delete},
            {SDLK_LEFT, TextKey::Left},           {SDLK_RIGHT, TextKey::Right},
            {SDLK_HOME, TextKey::Home},           {SDLK_END, TextKey::End},
        };
        for (const auto& [code, key] : kEditing) {
            if (code == keyCode) {
                state_.OnTextKey(key, shift);
            }
        }
    }
    if (repeat) {
        return;  // a held key stays held; only text editing repeats
    }
    const auto& names = NamesByKeyCode();
    if (const auto found = names.find(keyCode); found != names.end()) {
        state_.OnKey(found->second, pressed);
        return;
    }
    // A key no binding can name still counts as a key held.
    const char* sdlName = SDL_GetKeyName(keyCode);
    state_.OnKey(sdlName != nullptr && sdlName[0] != '\0' ? std::string(sdlName)
                                                          : "key " + std::to_string(keyCode),
                 pressed);
}

// Fractions become pixels with y flipped: on a 1000x500 screen {0.25, 0.2} becomes {250, 400}. A
// finger is recognised by device and finger id together.
void SdlInput::OnFinger(int64_t device, int64_t finger, int32_t action, Vector2 normalised) {
    const Vector2 position{normalised.x * static_cast<float>(Screen::Width()),
                           (1.0f - normalised.y) * static_cast<float>(Screen::Height())};
    const auto known = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
        return f.device == device && f.finger == finger;
    });
    if (action == kFingerDown) {
        if (known == fingers_.end()) {
            const int32_t id = FreeFingerId();
            // The finger is remembered only if the touch was accepted. Moves and the lift of a
            // refused one then find no entry and are ignored.
            if (state_.OnTouch(id, TouchPhase::Began, position) ==
                InputState::TouchResult::Applied) {
                fingers_.push_back({device, finger, id});
            }
        }
        return;
    }
    if (known == fingers_.end()) {
        return;
    }
    const bool up = action == kFingerUp;
    // The id is read before the erase below, which invalidates `known`.
    state_.OnTouch(known->id, up ? TouchPhase::Ended : TouchPhase::Moved, position);
    if (up) {
        fingers_.erase(known);
    }
}

void SdlInput::OnFocusLost() {
    state_.OnFocusLost();
    // Fingers still on the glass are forgotten too: their later moves and lifts are ignored, and
    // only a new press gives them an id again.
    fingers_.clear();
}

void SdlInput::SetTextInputActive(bool active) {
    // SDL is told only about a change. The test needs the old value, so the base class gets the
    // new one last.
    if (active != textInputActive_ && window_) {
        if (active) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    InputService::SetTextInputActive(active);
}

void SdlInput::Poll(uint64_t /*frame*/) {
    if (window_) {
        // Pumping calls HandleEvent synchronously, so all waiting events are in state_ before
        // StartFrame runs.
        window_->PumpEvents();
    }
    state_.StartFrame(Time::UnscaledDeltaTime());
}

}  // namespace Engine
