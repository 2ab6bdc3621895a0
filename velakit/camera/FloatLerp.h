#pragma once
// Frame-rate independent smoothing of a float towards a target: a lerp with speed s reaches its
// target in 2 / s seconds, fast at first and slowing at the end unless it moves linearly. A new
// target or speed restarts it from the present value.

namespace Vela {

class FloatLerp {
public:
    explicit FloatLerp(bool linearMotion = false) : linearMotion_(linearMotion) {}

    /// The value for this frame, moving from `currentValue` towards `newTargetValue`.
    float Update(float currentValue, float newTargetValue, float newMoveSpeed);
    /// Stops a running lerp at its target; the present value when none runs.
    float End(float currentValue, float targetValue);
    void Reset() { isRunning_ = false; }
    bool IsRunning() const { return isRunning_; }

private:
    bool linearMotion_ = false;
    bool isRunning_ = false;
    float moveSpeed_ = 0;
    float percentageComplete_ = 0;
    float startValue_ = 0;
    float targetValue_ = 0;
};

}  // namespace Vela
