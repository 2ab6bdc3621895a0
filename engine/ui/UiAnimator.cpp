/*
 * Plays one named state at a time by sampling its curves into the owner's canvas group, rect
 * offset and scale. Play picks the state and applies its first sample at once; OnUpdate then
 * advances the clock and applies again until the end, where the values stay. Both go through
 * Apply, and the state is held as an index that is checked against the list before use.
 */
#include "engine/ui/UiAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {
constexpr std::string_view kInstant = "Instant";
}  // namespace

void UiAnimationState::VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("alpha", alpha);
    v.Field("positionX", positionX);
    v.Field("positionY", positionY);
    v.Field("scale", scale);
    v.Field("loop", loop);
}

// Curves without keys are skipped before LastKey is read. An infinite key time gives 0, so a state
// that does not loop counts as finished at once.
float UiAnimationState::Length() const {
    float length = 0.0f;
    for (const AnimationCurve* curve : {&alpha, &positionX, &positionY, &scale}) {
        if (!curve->keys.empty()) {
            length = std::max(length, curve->LastKey().time);
        }
    }
    return std::isfinite(length) ? length : 0.0f;
}

void UiAnimator::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("states", states);
    v.Field("defaultState", defaultState);
    v.Field("useUnscaledTime", useUnscaledTime);
}

const UiAnimationState* UiAnimator::Find(std::string_view stateName) const {
    for (const UiAnimationState& state : states) {
        if (state.name == stateName) {
            return &state;
        }
    }
    return nullptr;
}

bool UiAnimator::Play(std::string_view stateName) {
    const UiAnimationState* state = Find(stateName);
    float start = 0.0f;
    // An exact match wins over the suffix. The size test keeps a bare "Instant" from being cut to
    // an empty name. With "On" 0.5 s long, "OnInstant" starts "On" at 0.5, so its end values show
    // immediately.
    if (state == nullptr && stateName.size() > kInstant.size() && stateName.ends_with(kInstant)) {
        state = Find(stateName.substr(0, stateName.size() - kInstant.size()));
        start = state != nullptr ? state->Length() : 0.0f;
    }
    if (state == nullptr) {
        if (std::find(warned_.begin(), warned_.end(), stateName) == warned_.end()) {
            warned_.emplace_back(stateName);
            Log::Warning("UiAnimator on '" + Owner().name + "' has no state '" +
                             std::string(stateName) + "'; nothing plays",
                         this);
        }
        // Returns before anything is assigned, so the state already playing carries on.
        return false;
    }
    current_ = std::string(stateName);
    // Find returns a pointer into `states`, which makes this subtraction a valid index.
    playing_ = static_cast<size_t>(state - states.data());
    time_ = start;
    Apply(*state, time_);
    return true;
}

bool UiAnimator::IsPlaying() const {
    if (playing_ >= states.size()) {
        return false;
    }
    const UiAnimationState& state = states[playing_];
    return state.loop || time_ < state.Length();
}

void UiAnimator::OnEnable() {
    if (!defaultState.empty()) {
        Play(defaultState);
    }
}

void UiAnimator::OnUpdate() {
    if (playing_ >= states.size()) {
        return;
    }
    const UiAnimationState& state = states[playing_];
    const float length = state.Length();
    if (!state.loop && time_ >= length) {
        return;  // holds its last values
    }
    time_ += useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // Keeps the overshoot: with a length of 2, 1.9 + 0.3 wraps to 0.2. A zero length must not
    // reach fmod, which would give NaN.
    if (state.loop && length > 0.0f) {
        time_ = std::fmod(time_, length);
    }
    // The step that passes the end is sampled exactly at it, so the final values are reached
    // whatever the frame time.
    Apply(state, std::min(time_, length));
}

void UiAnimator::Apply(const UiAnimationState& state, float time) {
    SceneObject& object = Owner();
    if (!state.alpha.keys.empty()) {
        CanvasGroup* group = object.GetComponent<CanvasGroup>();
        if (group == nullptr) {
            group = object.AddComponent<CanvasGroup>();  // alpha needs a group to act on
        }
        group->alpha = std::clamp(state.alpha.Evaluate(time), 0.0f, 1.0f);
    }
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect != nullptr && (!state.positionX.keys.empty() || !state.positionY.keys.empty())) {
        // Both axes are written together; one without keys becomes 0, clearing what an earlier
        // state left there.
        rect->animatedOffset = {
            state.positionX.keys.empty() ? 0.0f : state.positionX.Evaluate(time),
            state.positionY.keys.empty() ? 0.0f : state.positionY.Evaluate(time)};
    }
    if (!state.scale.keys.empty()) {
        const float s = state.scale.Evaluate(time);
        object.transform.SetLocalScale({s, s, 1.0f});
    }
}

}  // namespace Engine
