/*
 * Moves a float towards a target by advancing a stored fraction of the way, which starts again
 * from the current value whenever the target or the speed changes.
 */
#include "velakit/camera/FloatLerp.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace Vela {

float FloatLerp::Update(float currentValue, float newTargetValue, float newMoveSpeed) {
    if (newTargetValue == currentValue) {
        isRunning_ = false;
        return newTargetValue;
    }
    if (!isRunning_ || newTargetValue != targetValue_ || newMoveSpeed != moveSpeed_) {
        percentageComplete_ = 0;
        startValue_ = currentValue;
        targetValue_ = newTargetValue;
        moveSpeed_ = newMoveSpeed;
        isRunning_ = true;
    }
    percentageComplete_ =
        std::min(percentageComplete_ + Engine::Time::DeltaTime() * moveSpeed_ * 0.5f, 1.0f);
    if (percentageComplete_ >= 1.0f) {
        isRunning_ = false;
        return targetValue_;
    }
    const float p = percentageComplete_;
    // The eased form covers most of the distance early: at p = 0.5 it gives 1 - 0.25 = 0.75.
    const float f = linearMotion_ ? p : 1.0f - (p - 1.0f) * (p - 1.0f);
    return Engine::Mathf::LerpUnclamped(startValue_, targetValue_, f);
}

float FloatLerp::End(float currentValue, float targetValue) {
    if (!isRunning_) {
        return currentValue;
    }
    isRunning_ = false;
    return targetValue;
}

}  // namespace Vela
