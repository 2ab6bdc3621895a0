#pragma once
// Frame-rate independent smoothing of one float: a lerp with speed s reaches its target in
// 2 / s seconds, fast at first and slow at the end. A new target or speed restarts it from the
// value it has reached.

namespace Vela::detail {

class FloatLerp {
public:
    /// The value after `deltaTime` seconds more of moving from `current` towards `target`.
    float Update(float current, float target, float speed, float deltaTime) {
        if (target == current) {
            isRunning_ = false;
            return target;
        }
        if (!isRunning_ || target != targetValue_ || speed != moveSpeed_) {
            percentageComplete_ = 0.0f;
            startValue_ = current;
            targetValue_ = target;
            moveSpeed_ = speed;
            isRunning_ = true;
        }
        percentageComplete_ += deltaTime * moveSpeed_ * 0.5f;
        if (percentageComplete_ >= 1.0f) {
            isRunning_ = false;
            return targetValue_;
        }
        const float f = 1.0f - (percentageComplete_ - 1.0f) * (percentageComplete_ - 1.0f);
        return startValue_ + (targetValue_ - startValue_) * f;
    }
    void Reset() { isRunning_ = false; }

private:
    bool isRunning_ = false;
    float percentageComplete_ = 0.0f;
    float startValue_ = 0.0f;
    float targetValue_ = 0.0f;
    float moveSpeed_ = 0.0f;
};

}  // namespace Vela::detail
