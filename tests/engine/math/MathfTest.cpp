/*
 * Checks the scalar helpers at the inputs where naive float code breaks: NaN, infinities, values
 * just past an integer range, empty intervals and angles that cross the 0/360 seam. Exact
 * comparison is used where a result must be a specific value, and a float tolerance where rounding
 * is expected. The damping test is the one that feeds results back in, frame after frame.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(MathfTest, ApproximatelyIsRelativeForLargeValuesAndAbsoluteNearZero) {
    struct Case {
        float a, b;
        bool expected;
    };
    // Infinity minus itself is NaN, so equal infinities need an equality check ahead of any
    // difference test. NaN stays unequal even to itself.
    const Case cases[] = {
        {1.0f, 1.0f, true},         {1.0f, 1.0f + 5e-7f, true}, {1.0f, 1.00001f, false},
        {1e6f, 1e6f + 0.5f, true},                        // relative: 1e-6 of 1e6 is 1
        {1e6f, 1e6f + 2.0f, false}, {0.0f, 5e-7f, true},  // absolute floor near zero
        {0.0f, 1e-5f, false},       {-0.0f, 0.0f, true},        {kInf, kInf, true},
        {kInf, -kInf, false},       {kNaN, kNaN, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << "symmetric: " << c.a;
    }
}

TEST(MathfTest, IntegerConversionsSaturateAndMapNaNToZero) {
    struct Case {
        float value;
        int32_t round, floor, ceil;
    };
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, where rounding to even would
    // give 2 and -2. 2147483648 is one past INT32_MAX and must saturate, while its negative is
    // exactly INT32_MIN.
    const Case cases[] = {
        {2.5f, 3, 2, 3},
        {-2.5f, -3, -3, -2},
        {-0.4f, 0, -1, 0},
        {1e30f, INT32_MAX, INT32_MAX, INT32_MAX},
        {-1e30f, INT32_MIN, INT32_MIN, INT32_MIN},
        {2147483648.0f, INT32_MAX, INT32_MAX, INT32_MAX},
        {-2147483648.0f, INT32_MIN, INT32_MIN, INT32_MIN},
        {kInf, INT32_MAX, INT32_MAX, INT32_MAX},
        {-kInf, INT32_MIN, INT32_MIN, INT32_MIN},
        {kNaN, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
    }
}

TEST(MathfTest, SaturatingCastTruncatesWithinRangeOfEachType) {
    EXPECT_EQ(Mathf::SaturatingCast<int32_t>(2147483647.9), INT32_MAX);
    EXPECT_EQ(Mathf::SaturatingCast<int32_t>(-2147483648.9), INT32_MIN);
    EXPECT_EQ(Mathf::SaturatingCast<int32_t>(-7.9), -7);
    EXPECT_EQ(Mathf::SaturatingCast<int32_t>(std::nan("")), 0);
    EXPECT_EQ(Mathf::SaturatingCast<int64_t>(1e30), INT64_MAX);
    EXPECT_EQ(Mathf::SaturatingCast<int64_t>(-1e30), INT64_MIN);
    EXPECT_EQ(Mathf::SaturatingCast<uint8_t>(300.0), 255);
    EXPECT_EQ(Mathf::SaturatingCast<uint8_t>(-5.0), 0);
    // As a static_assert this also requires the cast to be usable in constant expressions.
    static_assert(Mathf::SaturatingCast<int16_t>(1e9) == INT16_MAX);
}

TEST(MathfTest, InterpolationClampsAndInverseLerpIsSafe) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 99.0f), 1.0f);
    // Equal ends would divide zero by zero; the answer is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // The step is an unsigned distance; its direction comes from where the target lies.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
}

TEST(MathfTest, WrappingAndAngles) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    // The result takes the sign of the length, -1 + 3 = 2, where std::fmod would return -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1e-9f, 360.0f), 0.0f);  // rounds onto 360, which is excluded
    EXPECT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 2.0f), 1.5f);
    // 2.5 is 0.5 past the turning point at 2, so it reads 2 - 0.5 = 1.5.
    EXPECT_FLOAT_EQ(Mathf::PingPong(2.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // A half turn could be read either way; it is reported as +180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 720.0f + 90.0f), 90.0f);
    // The result is not wrapped: 350 plus half of the 20 degree gap is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step exceeds the 20 degree gap, so the target comes back as it was passed, 10 rather
    // than 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(MathfTest, SmoothDampReachesTargetWithoutOvershoot) {
    float value = 0.0f;
    // Velocity carries the motion from one call to the next, so it must live outside the loop and
    // be reset before an unrelated run.
    float velocity = 0.0f;
    float previous = value;
    // 300 frames of 1/60 s make 5 s, more than sixteen smoothing times of 0.3 s, ample time to
    // settle.
    for (int frame = 0; frame < 300; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::kInfinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    // A speed cap limits each step; a zero time step changes nothing.
    velocity = 0.0f;
    // At a top speed of 1 over 0.5 s the value may travel at most 0.5, however far away the target
    // is.
    const float capped = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 0.1f, 1.0f, 0.5f);
    EXPECT_LE(capped, 0.5f + 1e-4f);
    // A nonzero start makes it visible if the zero step, a likely divisor, disturbs the velocity.
    velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 100.0f, velocity, 0.1f, 10.0f, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 2.0f);

    // One huge step still does not pass the target.
    velocity = 0.0f;
    // Ten seconds is a thousand smoothing times, so the step must land on the target within 1e-3
    // and not beyond it.
    const float jumped = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.01f, Mathf::kInfinity, 10.0f);
    EXPECT_LE(jumped, 1.0f);
    EXPECT_NEAR(jumped, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace Engine
