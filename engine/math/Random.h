#pragma once
// Seedable pseudo-random numbers that are the same on every platform for the same seed.
//
// The generator is a 64-bit-state permuted congruential generator with 32-bit output, and every
// mapping to a range is written here (the standard distributions differ between libraries).

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }

    /// Restarts the sequence; the same seed always gives the same sequence.
    void Seed(uint64_t seed);

    /// 32 uniformly distributed bits.
    uint32_t NextUInt32();
    /// Uniform in [minInclusive, maxInclusive], both ends included, without modulo bias.
    /// Reversed bounds are swapped.
    int32_t Range(int32_t minInclusive, int32_t maxInclusive);
    /// Uniform in [min, max], both ends included. Reversed bounds are swapped.
    float Range(float min, float max);
    /// Uniform in [0, 1], both ends included.
    float Value();
    /// Uniform inside the unit disc (the edge included).
    Vector2 InsideUnitCircle();
    /// Uniform direction: a point on the unit sphere.
    Vector3 OnUnitSphere();

private:
    uint64_t state_ = 0;
};

/// The process-wide generator (seeded by the app from its --seed option). Not thread-safe: use it
/// from the main thread, or give each thread its own Random.
Random& DefaultRandom();

}  // namespace Engine
