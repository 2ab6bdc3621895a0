/*
 * Builds keyframe curves and samples them with cubic Hermite interpolation. Evaluate finds its
 * segment by binary search and AddKey finds its slot the same way, so both depend on `keys` being
 * sorted by time. The factories store their two keys as given, so t0 must not be later than t1.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Both tangents equal the chord's slope, which reduces the cubic to a straight line; equal
    // times would divide by zero, so they get slope 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (std::isnan(time) || time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The search is for a strictly later key, so a time exactly on a key starts that key's segment
    // and a step switches there.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    // Clamped so that keys edited out of order give a wrong value rather than a bad index.
    const size_t right =
        std::clamp<size_t>(static_cast<size_t>(after - keys.begin()), 1, keys.size() - 1);
    const Keyframe& k0 = keys[right - 1];
    const Keyframe& k1 = keys[right];
    const float span = k1.time - k0.time;
    if (!(span > 0.0f) || std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) {
        return k0.value;
    }
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time but s runs 0..1, hence the factor `span`. EaseInOut(0, 0, 1,
    // 10) at 0.25 gives h01 = 0.15625, so 1.5625.
    return h00 * k0.value + h10 * k0.outTangent * span + h01 * k1.value + h11 * k1.inTangent * span;
}

size_t AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value});
}

size_t AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    // Taken before the insert, which can invalidate `at`.
    const size_t index = static_cast<size_t>(at - keys.begin());
    if (at != keys.end() && at->time == key.time) {
        *at = key;
    } else {
        keys.insert(at, key);
    }
    return index;
}

float AnimationCurve::Length() const {
    return keys.size() < 2 ? 0.0f : keys.back().time - keys.front().time;
}

}  // namespace Engine
