#pragma once
// A curve of float values over time, authored as keys with tangents.
//
// Between two keys the curve is a cubic Hermite segment; tangents are slopes (value per unit of
// time), so they are scaled by the segment's length. An infinite tangent (out on the left key or
// in on the right key) makes the segment a step: it holds the left value until the right key.
// Before the first key and after the last the curve holds that key's value.

#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    /// Slope arriving at the key.
    float inTangent = 0.0f;
    /// Slope leaving the key.
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    /// Sorted by time. Edit through AddKey, or keep the order yourself.
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> sortedKeys) : keys(std::move(sortedKeys)) {}

    /// Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// Flat at both ends, S-shaped between.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// `value` from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    /// Value at `time`; 0 for an empty curve.
    float Evaluate(float time) const;

    /// Inserts a key with flat tangents in time order; a key already at `time` is replaced.
    /// Returns the key's index.
    size_t AddKey(float time, float value);
    size_t AddKey(const Keyframe& key);

    /// Last key time minus first key time; 0 with fewer than two keys.
    float Length() const;
    /// The last key, or a default key for an empty curve.
    Keyframe LastKey() const { return keys.empty() ? Keyframe{} : keys.back(); }
    /// The first key, or a default key for an empty curve.
    Keyframe FirstKey() const { return keys.empty() ? Keyframe{} : keys.front(); }
};

}  // namespace Engine
