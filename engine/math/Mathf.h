#pragma once
// Scalar helpers shared by the whole engine.
//
// Approximate equality follows one rule everywhere (vectors, quaternions and colours build on
// it): two floats are approximately equal when they are equal, or when
//     |a - b| < max(1e-6 * max(|a|, |b|), 8 * FLT_EPSILON)
// that is, a relative tolerance for large values and a small absolute one near zero.
//
// Conversions to integers never have undefined behaviour: they saturate to the target range and
// map NaN to 0.

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Engine::Mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
/// The float machine epsilon (the gap between 1 and the next float).
inline constexpr float kEpsilon = std::numeric_limits<float>::epsilon();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// The engine's one approximate-equality rule (see the top of this file).
bool Approximately(float a, float b);

/// `value` limited to [min, max]; with min > max the result is min or max, never in between.
constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr int32_t Clamp(int32_t value, int32_t min, int32_t max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

/// Interpolates from a (t = 0) to b (t = 1); t is clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
/// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
/// Moves `current` toward `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta);
/// Hermite ease between `from` and `to`; t is clamped to [0, 1].
float SmoothStep(float from, float to, float t);
/// Critically damped approach of `target`, reaching it in roughly `smoothTime` seconds.
/// `velocity` carries state between calls; `maxSpeed` caps the speed. Never overshoots.
/// A non-positive `deltaTime` leaves both the value and the velocity unchanged.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
/// Wraps t into [0, length); a non-positive length gives 0.
float Repeat(float t, float length);
/// Bounces t back and forth between 0 and length.
float PingPong(float t, float length);
/// Shortest signed difference from `current` to `target` in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
/// Lerp between angles in degrees along the shortest way; t is clamped.
float LerpAngle(float a, float b, float t);
/// MoveTowards for angles in degrees along the shortest way.
float MoveTowardsAngle(float current, float target, float maxDelta);
/// 1 for zero, positive values and NaN; -1 for negative values.
constexpr float Sign(float f) {
    return f < 0.0f ? -1.0f : 1.0f;
}

/// Truncates toward zero into an integer type, saturating at its limits; NaN gives 0.
template <class Int>
requires std::is_integral_v<Int>
constexpr Int SaturatingCast(double value) {
    if (value != value) {
        return 0;
    }
    // max + 1 is a power of two, so it is exact as a double even where max itself is not.
    constexpr double kUpper = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;
    constexpr double kLower = static_cast<double>(std::numeric_limits<Int>::min());
    if (value >= kUpper) {
        return std::numeric_limits<Int>::max();
    }
    if (value <= kLower) {
        return std::numeric_limits<Int>::min();
    }
    return static_cast<Int>(value);
}

/// Nearest integer, halves away from zero; saturating, NaN gives 0.
int32_t RoundToInt(float f);
/// Saturating, NaN gives 0.
int32_t FloorToInt(float f);
/// Saturating, NaN gives 0.
int32_t CeilToInt(float f);

}  // namespace Engine::Mathf
