/*
 * Implements the scalar helpers for comparison, easing, wrapping and rounding. The angle functions
 * build on each other: Repeat wraps a difference, DeltaAngle turns it into the shortest signed
 * turn, and LerpAngle and MoveTowardsAngle apply part of that turn. SmoothDamp keeps its state in
 * the caller's `velocity`, so the same variable must be passed on each step.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cfloat>

namespace Engine::Mathf {

bool Approximately(float a, float b) {
    // Needed for equal infinities, whose difference is NaN and would fail the tolerance test.
    if (a == b) {
        return true;
    }
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_EPSILON * 8.0f);
    return std::fabs(a - b) < tolerance;
}

float InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target here prevents overshoot and jitter around it.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // The negated test also turns away a NaN `deltaTime`.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    // A critically damped spring, integrated with a cheap approximation of exp(-omega * dt).
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Kept because `target` is overwritten below with the speed-limited one, while the overshoot
    // check needs the real one.
    const float goal = target;
    // Limiting the distance limits the speed: smoothTime 0.5 and maxSpeed 10 let the spring see at
    // most 5 units.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // The approximation can step past the goal on large steps; land on it instead.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        velocity = 0.0f;
    }
    return output;
}

float Repeat(float t, float length) {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    // Floor, unlike truncation, wraps negatives upwards: t = -30 with length 360 gives -30 + 360 =
    // 330.
    const double wrapped = static_cast<double>(t) - std::floor(static_cast<double>(t) / length) *
                                                        static_cast<double>(length);
    const float result = static_cast<float>(wrapped);
    // Rounding to float can land exactly on `length`; the range is half-open.
    return result >= length || result < 0.0f ? 0.0f : result;
}

float PingPong(float t, float length) {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way back.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    // From 10 to 350 wraps to 340, which becomes -20; from 350 to 10 wraps to 20 and stays.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // Aims at the unwrapped equivalent of `target`, so the result may leave 0..360: from 358
    // towards 10 by 5 gives 363.
    return MoveTowards(current, current + delta, maxDelta);
}

int32_t RoundToInt(float f) {
    return SaturatingCast<int32_t>(std::round(static_cast<double>(f)));
}

int32_t FloorToInt(float f) {
    return SaturatingCast<int32_t>(std::floor(static_cast<double>(f)));
}

int32_t CeilToInt(float f) {
    return SaturatingCast<int32_t>(std::ceil(static_cast<double>(f)));
}

}  // namespace Engine::Mathf
