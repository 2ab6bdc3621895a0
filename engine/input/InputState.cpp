/*
 * Collects input events between frames and turns them into a fixed picture of the current frame.
 * Events change live switches for pointer buttons, wheel directions and keys; a change in one of
 * these sources refreshes the named buttons bound to it and marks its axes for recomputing.
 * StartFrame then publishes the live state into the frame fields, and the button, axis and touch
 * getters read those, so an event that arrives mid-frame stays invisible to them until the next
 * StartFrame. Bindings are resolved to source indexes up front, so SetBindings has to precede
 * events for named buttons and axes.
 */
#include "engine/input/InputState.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TextCase.h"
#include "engine/input/InputSettings.h"
#include "engine/input/KeyNames.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Utf8.h"

namespace Engine {
namespace {

// Layout of sources_: 0 to 2 are the pointer buttons, 3 and 4 the two wheel directions, and
// keyboard keys follow from 5. OnFocusLost and OnKey depend on keys being last.
constexpr size_t kPointerSources = 3;
constexpr size_t kWheelUp = 3;
constexpr size_t kWheelDown = 4;
constexpr size_t kFirstKey = 5;

bool IsEnd(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

bool ValidPointerButton(int32_t button) {
    return button >= 0 && button < static_cast<int32_t>(kPointerSources);
}

}  // namespace

// Returns whether the state changed. Edges add up until Publish: a press and release within one
// frame leave held false but both pressed and released true, so the tap is not lost.
bool InputState::Switch::Set(bool on) {
    if (on == held) {
        return false;
    }
    (on ? pressed : released) = true;
    held = on;
    return true;
}

// Moves the live state into the frame fields and clears the gathered edges. A second call with no
// change in between turns down and up off again.
void InputState::Switch::Publish() {
    frameHeld = held;
    down = pressed;
    up = released;
    pressed = released = false;
}

InputState::InputState()
    : sources_(kFirstKey + KeyNames::All().size()),
      dependents_(sources_.size()),
      axisDependents_(sources_.size()) {
    // A switch is in its queue at most once, so this room suffices and queuing does not
    // reallocate. Both lists of a pair are reserved because PublishQueued swaps them.
    pending_.reserve(sources_.size());
    publishing_.reserve(sources_.size());
    for (std::string* text : {&text_, &frameText_}) {
        text->reserve(kMaxFrameTextBytes);
    }
    for (std::vector<TextEvent>* events : {&textEvents_, &frameTextEvents_}) {
        events->reserve(kMaxFrameTextEvents);
    }
}

std::optional<size_t> InputState::SourceOf(std::string_view keyName) {
    const KeyNames::Entry* entry = KeyNames::Find(keyName);
    if (entry == nullptr) {
        return std::nullopt;
    }
    switch (entry->kind) {
        case KeyNames::Kind::PointerButton:
            return static_cast<size_t>(entry->code);
        case KeyNames::Kind::Wheel:
            return entry->code > 0 ? kWheelUp : kWheelDown;
        case KeyNames::Kind::Key:
            break;
    }
    return kFirstKey + KeyNames::KeyIndex(*entry);
}

void InputState::SetBindings(const InputSettings& settings) {
    const auto resolve = [](const std::vector<std::string>& names, const std::string& owner) {
        std::vector<size_t> sources;
        for (const std::string& name : names) {
            if (const std::optional<size_t> source = SourceOf(name)) {
                sources.push_back(*source);
            } else {
                Log::Warning("Input '" + owner + "' names the unknown key '" + name +
                             "'; it is ignored.");
            }
        }
        return sources;
    };
    // The lookup cache, the queue and the dependents hold indexes into buttons_ and axes_, so they
    // are dropped together with them. sources_ is kept: keys held now stay held.
    buttons_.clear();
    buttonIndex_.clear();
    recentButtons_ = {};
    pendingButtons_.clear();
    ownHeldButtons_ = 0;
    axes_.clear();
    axisIndex_.clear();
    for (std::vector<size_t>& list : dependents_) {
        list.clear();
    }
    for (std::vector<size_t>& list : axisDependents_) {
        list.clear();
    }
    for (const InputSettings::ButtonBinding& binding : settings.Buttons()) {
        const size_t index = buttons_.size();
        NamedButton& button = buttons_.emplace_back();
        button.name = binding.name;
        button.sources = resolve(binding.keys, binding.name);
        for (size_t source : button.sources) {
            dependents_[source].push_back(index);
        }
        buttonIndex_[binding.name] = index;
        // If a bound key is already held, the new button starts as pressed and reports its down
        // edge on the next frame.
        RefreshButton(index);
    }
    pendingButtons_.reserve(buttons_.size());
    publishingButtons_.reserve(buttons_.size());
    for (const InputSettings::AxisBinding& binding : settings.Axes()) {
        NamedAxis& axis = axes_.emplace_back();
        axis.negative = resolve(binding.negative, binding.name);
        axis.positive = resolve(binding.positive, binding.name);
        const auto isWheel = [](size_t s) { return s == kWheelUp || s == kWheelDown; };
        // A wheel direction is set anew from the scroll of each frame, too briefly for easing to
        // build up, so one wheel key makes the whole axis jump, its other keys included.
        axis.instant = std::any_of(axis.negative.begin(), axis.negative.end(), isWheel) ||
                       std::any_of(axis.positive.begin(), axis.positive.end(), isWheel);
        for (const std::vector<size_t>* keys : {&axis.negative, &axis.positive}) {
            for (size_t source : *keys) {
                axisDependents_[source].push_back(axes_.size() - 1);
            }
        }
        axisIndex_[binding.name] = axes_.size() - 1;
    }
}

void InputState::Clear() {
    for (Switch& source : sources_) {
        // This also resets the queued flags, which is why the queues have to be emptied with it; a
        // flag left set would keep its switch from being queued again.
        source = Switch{};
    }
    pending_.clear();
    frameHeldSources_ = 0;
    for (NamedButton& button : buttons_) {
        button.own = button.state = Switch{};
    }
    pendingButtons_.clear();
    ownHeldButtons_ = 0;
    for (NamedAxis& axis : axes_) {
        axis.value = axis.eased = axis.frameAxis = axis.frameRaw = 0;
        axis.settled = false;
    }
    pointerPressed_ = {};
    otherKeys_.clear();
    touches_.clear();
    pointer_ = scroll_ = Vector2{};
    quit_ = false;
    text_.clear();
    textEvents_.clear();
    frameText_.clear();
    frameTextEvents_.clear();
    frameTouches_.clear();
    framePointer_ = frameScroll_ = Vector2{};
    anyKey_ = frameQuit_ = false;
}

// Skips touches that are ending, so a finger id can begin again while its earlier end still waits
// to be listed.
InputState::LiveTouch* InputState::FindLive(int32_t id) {
    for (LiveTouch& t : touches_) {
        if (t.id == id && !t.ending) {
            return &t;
        }
    }
    return nullptr;
}

bool InputState::HasTouch(int32_t id) const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [id](const LiveTouch& t) { return t.id == id; });
}

InputState::TouchResult InputState::OnTouch(int32_t id, TouchPhase phase,
                                            std::optional<Vector2> position) {
    if (phase == TouchPhase::Began) {
        if (FindLive(id) != nullptr) {
            return TouchResult::AlreadyDown;
        }
        if (touches_.size() >= kMaxTouches) {
            return TouchResult::TooMany;
        }
        LiveTouch& t = touches_.emplace_back();
        t.id = id;
        t.position = t.framePosition = position.value_or(pointer_);
        RefreshPointer();
        return TouchResult::Applied;
    }
    LiveTouch* t = FindLive(id);
    if (t == nullptr) {
        return TouchResult::NotDown;
    }
    if (position) {
        t->position = *position;
    }
    if (IsEnd(phase)) {
        t->ending = true;
        t->endPhase = phase;
        RefreshPointer();
    }
    return TouchResult::Applied;
}

void InputState::OnPointerMoved(Vector2 position) {
    pointer_ = position;
}

void InputState::OnPointerButton(int32_t button, bool down) {
    if (ValidPointerButton(button)) {
        // Stored apart from the source because source 0 is shared with touches; RefreshPointer
        // combines the two.
        pointerPressed_[static_cast<size_t>(button)] = down;
        RefreshPointer();
    }
}

void InputState::OnScroll(Vector2 delta) {
    scroll_ += delta;
}

void InputState::OnKey(std::string_view keyName, bool down) {
    // Names of pointer buttons and of the wheel are not accepted as sources here; like unknown
    // names they land in otherKeys_, which counts towards AnyKey alone.
    if (const std::optional<size_t> source = SourceOf(keyName); source && *source >= kFirstKey) {
        SetSource(*source, down);
        return;
    }
    // Only held keys are kept, so the set is as small as the keys held at once.
    if (down) {
        otherKeys_.insert(ToLowerAscii(std::string(keyName)));
    } else if (auto it = otherKeys_.find(ToLowerAscii(std::string(keyName)));
               it != otherKeys_.end()) {
        otherKeys_.erase(it);
    }
}

bool InputState::OnButton(std::string_view name, bool down) {
    const auto it = buttonIndex_.find(name);
    if (it == buttonIndex_.end()) {
        return false;
    }
    // The named button keeps its own switch beside its keys, so releasing one while the other is
    // held leaves the button held.
    SetOwn(it->second, down);
    RefreshButton(it->second);
    return true;
}

void InputState::SetOwn(size_t button, bool down) {
    if (buttons_[button].own.Set(down)) {
        ownHeldButtons_ += down ? 1 : -1;
    }
}

bool InputState::OnAxis(std::string_view name, float value) {
    const auto it = axisIndex_.find(name);
    if (it == axisIndex_.end()) {
        return false;
    }
    // The value stays until it is replaced, and StartFrame adds it to the part from the keys;
    // clearing settled makes the next frame recompute.
    axes_[it->second].value = std::clamp(value, -1.0f, 1.0f);
    axes_[it->second].settled = false;
    return true;
}

void InputState::OnText(std::string_view utf8) {
    if (utf8.empty() || textEvents_.size() >= kMaxFrameTextEvents) {
        return;
    }
    const size_t begin = text_.size();
    // Each code point takes at most four bytes once mended, so this many always fit.
    const size_t room = (kMaxFrameTextBytes - begin) / 4;
    Utf8::AppendValid(text_, utf8, room);
    if (text_.size() == begin) {
        return;
    }
    TextEvent& event = textEvents_.emplace_back();
    event.begin = static_cast<uint32_t>(begin);
    event.size = static_cast<uint32_t>(text_.size() - begin);
}

void InputState::OnTextKey(TextKey key, bool select) {
    if (textEvents_.size() < kMaxFrameTextEvents) {
        textEvents_.push_back(TextEvent{true, key, select, 0, 0});
    }
}

std::string_view InputState::TextOf(const TextEvent& event) const {
    // The sum is formed in size_t rather than in the 32-bit fields. An event kept from an earlier
    // frame may reach past the present text and then reads as empty.
    if (event.isKey || static_cast<size_t>(event.begin) + event.size > frameText_.size()) {
        return {};
    }
    return std::string_view(frameText_).substr(event.begin, event.size);
}

void InputState::OnFocusLost() {
    pointerPressed_ = {};
    // Starts past the pointer and wheel: RefreshPointer settles the pointer below, once the
    // touches are canceled too, and StartFrame sets the wheel from the scroll.
    for (size_t source = kFirstKey; source < sources_.size(); ++source) {
        SetSource(source, false);
    }
    otherKeys_.clear();
    for (size_t b = 0; b < buttons_.size(); ++b) {
        SetOwn(b, false);
        RefreshButton(b);
    }
    for (LiveTouch& t : touches_) {
        if (!t.ending) {
            t.ending = true;
            t.endPhase = TouchPhase::Canceled;
        }
    }
    RefreshPointer();
}

void InputState::Queue(std::vector<size_t>& pending, Switch& target, size_t index) {
    if (!target.queued) {
        target.queued = true;
        pending.push_back(index);
    }
}

template <class Of, class OnHeldChange>
void InputState::PublishQueued(std::vector<size_t>& pending, std::vector<size_t>& publishing,
                               Of&& switchOf, OnHeldChange&& onHeldChange) {
    // Swapped so that the loop can queue switches for the next frame into `pending` while it walks
    // the other list.
    std::swap(pending, publishing);
    pending.clear();
    for (size_t index : publishing) {
        Switch& target = switchOf(index);
        target.queued = false;
        const bool wasHeld = target.frameHeld;
        target.Publish();
        if (wasHeld != target.frameHeld) {
            onHeldChange(index, target.frameHeld);
        }
        // A press gives down on this frame and queues the switch again; the next Publish finds no
        // new edge, clears down and lets the switch leave the queue.
        if (target.down || target.up) {
            Queue(pending, target, index);  // the edge shows for this frame only
        }
    }
}

void InputState::SetSource(size_t source, bool on) {
    if (sources_[source].Set(on)) {
        Queue(pending_, sources_[source], source);
        for (size_t axis : axisDependents_[source]) {
            axes_[axis].settled = false;
        }
        for (size_t button : dependents_[source]) {
            RefreshButton(button);
        }
    }
}

// Held while its own switch or any bound key is. With two keys bound, pressing the second changes
// nothing and releasing the first gives no up edge.
void InputState::RefreshButton(size_t index) {
    NamedButton& button = buttons_[index];
    const bool held = button.own.held || std::any_of(button.sources.begin(), button.sources.end(),
                                                     [this](size_t s) { return sources_[s].held; });
    if (button.state.Set(held)) {
        Queue(pendingButtons_, button.state, index);
    }
}

void InputState::RefreshPointer() {
    const bool finger =
        std::any_of(touches_.begin(), touches_.end(), [](const LiveTouch& t) { return t.Down(); });
    for (size_t b = 0; b < kPointerSources; ++b) {
        // A finger presses the primary button just as the mouse does, so button 0 comes up when
        // both are gone.
        SetSource(b, pointerPressed_[b] || (b == 0 && finger));
    }
}

// An ended touch passes through at least two frames, Began and then its end phase, and is erased
// on the one after. A tap shorter than a frame thus shows Began on frame 10 and Ended on frame 11.
void InputState::ListTouches() {
    std::erase_if(touches_, [](const LiveTouch& t) { return t.endListed; });
    frameTouches_.clear();
    for (size_t i = 0; i < touches_.size(); ++i) {
        LiveTouch& t = touches_[i];
        Touch out{t.id, TouchPhase::Began, t.position, Vector2{}};
        if (t.fresh) {
            const auto earlier = touches_.begin() + static_cast<std::ptrdiff_t>(i);
            // Say id 7 is lifted and put down again between two frames: this frame lists the end
            // of the old touch, the next erases it and lists the new Began. One id thus appears at
            // most once in the list.
            if (std::any_of(touches_.begin(), earlier,
                            [&t](const LiveTouch& other) { return other.id == t.id; })) {
                continue;  // held back until the touch it follows has gone
            }
            t.fresh = false;
        } else {
            out.deltaPosition = t.position - t.framePosition;
            if (t.ending) {
                out.phase = t.endPhase;
                t.endListed = true;
            } else {
                out.phase = out.deltaPosition == Vector2::Zero() ? TouchPhase::Stationary
                                                                 : TouchPhase::Moved;
            }
        }
        t.framePosition = t.position;
        frameTouches_.push_back(out);
    }
    if (!frameTouches_.empty()) {
        pointer_ = frameTouches_.front().position;
    }
}

float InputState::KeyValue(const NamedAxis& axis) const {
    const auto anyHeld = [this](const std::vector<size_t>& keys) {
        return std::any_of(keys.begin(), keys.end(), [this](size_t s) { return sources_[s].held; });
    };
    return (anyHeld(axis.positive) ? 1.0f : 0.0f) - (anyHeld(axis.negative) ? 1.0f : 0.0f);
}

void InputState::StartFrame(float unscaledSeconds) {
    frameScroll_ = scroll_;
    scroll_ = Vector2::Zero();
    // Set before publishing so a scroll shows in this frame; a frame without scrolling sets them
    // off again, which gives the up edge.
    SetSource(kWheelUp, frameScroll_.y > 0.0f);
    SetSource(kWheelDown, frameScroll_.y < 0.0f);
    ListTouches();
    framePointer_ = pointer_;
    frameQuit_ = quit_;
    std::swap(text_, frameText_);
    std::swap(textEvents_, frameTextEvents_);
    text_.clear();
    textEvents_.clear();

    // Only what changed is published: a frame costs the same with one key bound or every key.
    PublishQueued(
        pending_, publishing_, [this](size_t index) -> Switch& { return sources_[index]; },
        [this](size_t index, bool held) {
            // The wheel is left out, so scrolling does not count as AnyKey.
            if (index != kWheelUp && index != kWheelDown) {
                frameHeldSources_ += held ? 1 : -1;
            }
        });
    PublishQueued(
        pendingButtons_, publishingButtons_,
        [this](size_t index) -> Switch& { return buttons_[index].state; }, [](size_t, bool) {});
    anyKey_ = !otherKeys_.empty() || frameHeldSources_ > 0 || ownHeldButtons_ > 0;

    const float step = kAxisSpeed * unscaledSeconds;
    for (NamedAxis& axis : axes_) {
        if (axis.settled) {
            continue;
        }
        const float keys = KeyValue(axis);
        if (axis.instant) {
            axis.eased = keys;
        } else {
            // Reversing starts from rest: at 0.6 with the negative key now held, the product is
            // -0.6, so the value drops to 0 and then eases towards -1.
            if (keys * axis.eased < 0.0f) {
                axis.eased = 0.0f;
            }
            axis.eased = Mathf::MoveTowards(axis.eased, keys, step);
        }
        // Keys and value add up before the limit: 0.7 eased plus a value of 0.5 gives 1.
        axis.frameAxis = std::clamp(axis.eased + axis.value, -1.0f, 1.0f);
        axis.frameRaw = std::clamp(keys + axis.value, -1.0f, 1.0f);
        // Once equal, the axis is skipped until SetSource, OnAxis or Clear unsettles it; the
        // published values stay as they are.
        axis.settled = axis.eased == keys;
    }

    // A touch that began and ended before this frame held the pointer until its Began was listed;
    // the release belongs to the next frame.
    RefreshPointer();
}

Touch InputState::GetTouch(int32_t index) const {
    if (index < 0 || index >= TouchCount()) {
        return Touch{};
    }
    return frameTouches_[static_cast<size_t>(index)];
}

bool InputState::PointerButton(int32_t button) const {
    return ValidPointerButton(button) && sources_[static_cast<size_t>(button)].frameHeld;
}

bool InputState::PointerButtonDown(int32_t button) const {
    return ValidPointerButton(button) && sources_[static_cast<size_t>(button)].down;
}

bool InputState::PointerButtonUp(int32_t button) const {
    return ValidPointerButton(button) && sources_[static_cast<size_t>(button)].up;
}

// Remembers recent lookups by address and length of the name, which spares the index lookup when
// the same string is asked for again. The stored name is compared as well, since the same address
// can later hold other text. The method is const yet writes this cache. The result points into
// buttons_ and is good until the next SetBindings.
const InputState::Switch* InputState::FindButton(std::string_view name) const {
    RecentLookup& recent =
        recentButtons_[(reinterpret_cast<uintptr_t>(name.data()) >> 3) % recentButtons_.size()];
    if (recent.data == name.data() && recent.size == name.size() &&
        buttons_[recent.index].name == name) {
        return &buttons_[recent.index].state;
    }
    const auto it = buttonIndex_.find(name);
    if (it == buttonIndex_.end()) {
        return nullptr;
    }
    recent = {name.data(), name.size(), it->second};
    return &buttons_[it->second].state;
}

bool InputState::Button(std::string_view name) const {
    const Switch* state = FindButton(name);
    return state != nullptr && state->frameHeld;
}

bool InputState::ButtonDown(std::string_view name) const {
    const Switch* state = FindButton(name);
    return state != nullptr && state->down;
}

bool InputState::ButtonUp(std::string_view name) const {
    const Switch* state = FindButton(name);
    return state != nullptr && state->up;
}

// Axes go straight to the index, without the cache used for buttons.
const InputState::NamedAxis* InputState::FindAxis(std::string_view name) const {
    const auto it = axisIndex_.find(name);
    return it == axisIndex_.end() ? nullptr : &axes_[it->second];
}

float InputState::Axis(std::string_view name) const {
    const NamedAxis* axis = FindAxis(name);
    return axis != nullptr ? axis->frameAxis : 0.0f;
}

float InputState::AxisRaw(std::string_view name) const {
    const NamedAxis* axis = FindAxis(name);
    return axis != nullptr ? axis->frameRaw : 0.0f;
}

}  // namespace Engine
