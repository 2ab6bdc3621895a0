/*
 * Checks that the generator is repeatable from its seed and that its ranges hold their bounds.
 * Fixed seeds make even the statistical tests give the same result on every run, so a failure
 * there means changed behaviour, not bad luck. Only the last test touches the shared default
 * instance.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// Advances the caller's generator, so a second call continues the sequence rather than repeating
// it.
std::vector<uint32_t> Draw(Random& random, int count) {
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.NextUInt32());
    }
    return values;
}

TEST(MathRandomTest, SameSeedSameSequence) {
    Random a(42);
    Random b(42);
    const std::vector<uint32_t> first = Draw(a, 64);
    EXPECT_EQ(first, Draw(b, 64));

    Random c(43);
    EXPECT_NE(first, Draw(c, 64));

    // Reseeding after 64 draws must rewind fully, with nothing left over from earlier use.
    a.Seed(42);
    EXPECT_EQ(first, Draw(a, 64));
}

TEST(MathRandomTest, SequenceIsPinnedAcrossPlatforms) {
    // Recorded once; a change here breaks every saved seed and replay.
    Random random(12345);
    const std::array<int32_t, 6> expected = {32, 73, 78, 56, 14, 87};
    for (int32_t value : expected) {
        EXPECT_EQ(random.Range(0, 99), value);
    }
    // A raw draw after the six ranged ones also pins how much of the sequence they consumed.
    EXPECT_EQ(random.NextUInt32(), 0x90DEF695u);
}

TEST(MathRandomTest, IntegerRangeIncludesBothEndsAndSwapsReversedBounds) {
    Random random(7);
    for (const auto& [lo, hi] : {std::pair{1, 3}, std::pair{3, 1}, std::pair{-2, 2}}) {
        // Five slots fit the widest pair, -2..2; the offset from the lower bound is the index.
        bool seen[5] = {};
        for (int i = 0; i < 500; ++i) {
            const int32_t value = random.Range(lo, hi);
            ASSERT_GE(value, std::min(lo, hi));
            ASSERT_LE(value, std::max(lo, hi));
            seen[value - std::min(lo, hi)] = true;
        }
        for (int v = 0; v <= std::max(lo, hi) - std::min(lo, hi); ++v) {
            EXPECT_TRUE(seen[v]) << lo << ".." << hi << " never gave " << std::min(lo, hi) + v;
        }
    }
    EXPECT_EQ(random.Range(5, 5), 5);
    // The full range has no room for an off-by-one; it must not hang or trap.
    for (int i = 0; i < 100; ++i) {
        // The range holds 2^32 values, a count that wraps to 0 in 32 bits.
        random.Range(INT32_MIN, INT32_MAX);
    }
    const int32_t top = random.Range(INT32_MAX - 1, INT32_MAX);
    EXPECT_GE(top, INT32_MAX - 1);
}

TEST(MathRandomTest, IntegerRangeIsUnbiased) {
    Random random(99);
    std::array<int, 6> counts{};
    for (int i = 0; i < 60000; ++i) {
        ++counts[random.Range(0, 5)];
    }
    for (int count : counts) {
        // 60000 draws over six values average 10000 with a standard deviation near 91, so 500
        // leaves ample room.
        EXPECT_NEAR(count, 10000, 500);
    }
}

TEST(MathRandomTest, FloatsStayInTheirInclusiveRanges) {
    Random random(3);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        // Reversed float bounds are accepted too.
        const float r = random.Range(5.0f, -2.5f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 5.0f);
        const Vector2 p = random.InsideUnitCircle();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
        const Vector3 d = random.OnUnitSphere();
        ASSERT_NEAR(d.Magnitude(), 1.0f, 1e-5f);
    }
    EXPECT_NEAR(sum / 10000.0, 0.5, 0.02);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
    // The width, 6e38, exceeds the largest float, so computing it directly would give infinity.
    const float huge = random.Range(-3e38f, 3e38f);
    EXPECT_TRUE(huge >= -3e38f && huge <= 3e38f);
}

TEST(MathRandomTest, DefaultInstanceIsSeedable) {
    DefaultRandom().Seed(5);
    const int32_t first = DefaultRandom().Range(0, 1000000);
    DefaultRandom().Seed(5);
    EXPECT_EQ(DefaultRandom().Range(0, 1000000), first);
    // Both calls must yield one object, or seeding would not reach later draws.
    EXPECT_EQ(&DefaultRandom(), &DefaultRandom());
}

}  // namespace
}  // namespace Engine
