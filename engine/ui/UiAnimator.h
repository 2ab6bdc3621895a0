#pragma once
// Named states that move a UI element in and out: each drives, by curves over time, its canvas
// group's alpha, its position (added to its anchored position) and its scale. Content names the
// states; menus play "On", "Off", "OnInstant" and "OffInstant". A state "XInstant" that content
// does not define shows the end of "X" at once.
//
// Time is unscaled by default, so menus animate while the game is paused.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace Engine {

/// One state: curves over seconds from its start; a curve without keys leaves that value alone.
struct UiAnimationState {
    std::string name;
    AnimationCurve alpha;
    AnimationCurve positionX;
    AnimationCurve positionY;
    AnimationCurve scale;
    /// Starts again at its end, for ever.
    bool loop = false;

    void VisitFields(FieldVisitor& v);
    /// Its longest curve's last key time.
    float Length() const;
};

class UiAnimator : public Component {
public:
    std::vector<UiAnimationState> states;
    /// Played when enabled (empty: none).
    std::string defaultState;
    bool useUnscaledTime = true;

    void VisitFields(FieldVisitor& v) override;

    /// Plays a state from its start; false (with one warning per name) when there is none.
    bool Play(std::string_view stateName);
    /// The state playing or last played ("" before any).
    const std::string& CurrentState() const { return current_; }
    /// A state is playing and has not reached its end.
    bool IsPlaying() const;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    const UiAnimationState* Find(std::string_view stateName) const;
    void Apply(const UiAnimationState& state, float time);

    std::string current_;
    /// Its place in `states` (checked on every use: content may change the list).
    size_t playing_ = SIZE_MAX;
    float time_ = 0.0f;
    std::vector<std::string> warned_;
};

}  // namespace Engine
