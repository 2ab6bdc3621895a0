#include "engine/math/Random.h"

#include <utility>

namespace Engine {
namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kIncrement = 1442695040888963407ull;

}  // namespace

void Random::Seed(uint64_t seed) {
    // Standard PCG seeding: step, mix the seed in, step again, so nearby seeds diverge at once.
    state_ = 0;
    NextUInt32();
    state_ += seed;
    NextUInt32();
}

uint32_t Random::NextUInt32() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const uint32_t xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int32_t Random::Range(int32_t minInclusive, int32_t maxInclusive) {
    if (minInclusive > maxInclusive) {
        std::swap(minInclusive, maxInclusive);
    }
    const uint64_t span =
        static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive) + 1u;
    if (span > 0xFFFFFFFFull) {
        return static_cast<int32_t>(NextUInt32());
    }
    // Multiply-and-shift with rejection of the few low products that would bias the result.
    const uint32_t span32 = static_cast<uint32_t>(span);
    const uint32_t threshold = static_cast<uint32_t>(-span32) % span32;
    uint64_t product = 0;
    do {
        product = static_cast<uint64_t>(NextUInt32()) * span32;
    } while (static_cast<uint32_t>(product) < threshold);
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(product >> 32u));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
    return static_cast<float>(NextUInt32() >> 8u) / 16777215.0f;
}

float Random::Range(float min, float max) {
    if (min > max) {
        std::swap(min, max);
    }
    const double value = min + (static_cast<double>(max) - min) * Value();
    return Mathf::Clamp(static_cast<float>(value), min, max);
}

Vector2 Random::InsideUnitCircle() {
    // Rejection from the square keeps to + and *, so the result is bit-identical everywhere.
    while (true) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector3 Random::OnUnitSphere() {
    while (true) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        const float sqrLength = p.SqrMagnitude();
        // Points near the centre would magnify rounding in the direction.
        if (sqrLength <= 1.0f && sqrLength > 1e-4f) {
            return p.Normalized();
        }
    }
}

Random& DefaultRandom() {
    static Random instance;
    return instance;
}

}  // namespace Engine
