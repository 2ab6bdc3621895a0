/*
 * Checks the values an AnimationCurve gives between, at and beyond its keys. The curves come from
 * lists of keys, from the Linear, EaseInOut and Constant helpers, or from AddKey, and are then
 * read through Evaluate. A key is written as time, value, in-tangent and out-tangent, and a
 * segment is shaped by the out-tangent of its left key and the in-tangent of its right one.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(MathAnimationCurveTest, EmptyAndSingleKeyCurves) {
    const AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(empty.Length(), 0.0f);
    EXPECT_EQ(empty.LastKey().value, 0.0f);

    // The tangents of 1 have no effect: a lone key gives its value at every time asked, with no
    // slope carried past it.
    const AnimationCurve single({{2.0f, 7.0f, 1.0f, 1.0f}});
    for (float t : {-10.0f, 2.0f, 99.0f}) {
        EXPECT_EQ(single.Evaluate(t), 7.0f) << t;
    }
    EXPECT_EQ(single.Length(), 0.0f);
}

TEST(MathAnimationCurveTest, LinearCurveHitsEndpointsMidpointAndClamps) {
    // A span of 2 checks that tangents are scaled by the segment length.
    const AnimationCurve line = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    struct Case {
        float time, value;
    };
    const Case cases[] = {
        {-5.0f, 10.0f}, {1.0f, 10.0f}, {1.5f, 12.5f},  {2.0f, 15.0f},
        {2.5f, 17.5f},  {3.0f, 20.0f}, {50.0f, 20.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(line.Evaluate(c.time), c.value, 1e-5f) << c.time;
    }
    EXPECT_FLOAT_EQ(line.Length(), 2.0f);
    EXPECT_EQ(line.LastKey().time, 3.0f);
    EXPECT_EQ(line.FirstKey().value, 10.0f);
}

TEST(MathAnimationCurveTest, HermiteSegmentsUseTheTangents) {
    // Flat tangents: the smoothstep shape, 0.15625 at a quarter.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // With flat tangents the curve is 3t^2 - 2t^3: 0.1875 - 0.03125 = 0.15625 here, and by
    // symmetry 1 - 0.15625 = 0.84375 at three quarters.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.75f), 0.84375f, 1e-6f);

    // A bump: leaves 0 rising with slope 4, returns to 0 falling with slope -4.
    const AnimationCurve bump({{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 0.0f, -4.0f, 0.0f}});
    EXPECT_NEAR(bump.Evaluate(0.5f), 1.0f, 1e-6f);  // (1/8) * 4 + (1/8) * 4
    EXPECT_GT(bump.Evaluate(0.1f), 0.0f);

    const AnimationCurve flat = AnimationCurve::Constant(0.0f, 5.0f, 3.0f);
    EXPECT_EQ(flat.Evaluate(2.7f), 3.0f);
}

TEST(MathAnimationCurveTest, InfiniteTangentHoldsTheValueUntilTheNextKey) {
    // One infinite tangent on either side is enough to hold a segment: the first has it on its
    // left key, the second on its right.
    AnimationCurve steps(
        {{0.0f, 1.0f, 0.0f, kInf}, {1.0f, 2.0f, 0.0f, 0.0f}, {2.0f, 3.0f, kInf, 0.0f}});
    EXPECT_EQ(steps.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(steps.Evaluate(0.999f), 1.0f);
    // The hold ends exactly at the next key's time, where that key's own value applies.
    EXPECT_EQ(steps.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(steps.Evaluate(1.5f), 2.0f);  // in-tangent infinite on the right key
    EXPECT_EQ(steps.Evaluate(2.0f), 3.0f);
}

TEST(MathAnimationCurveTest, AddKeyKeepsTimeOrderAndReplacesSameTime) {
    AnimationCurve curve;
    // AddKey returns the index where the key ended up: 2 goes in first, 0 goes before it, and 1
    // lands between them. Adding time 1 again overwrites index 1, so three keys remain.
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 0u);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0u);
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1u);
    EXPECT_EQ(curve.AddKey(1.0f, 11.0f), 1u);
    ASSERT_EQ(curve.keys.size(), 3u);
    EXPECT_EQ(curve.keys[0].time, 0.0f);
    EXPECT_EQ(curve.keys[1].value, 11.0f);
    EXPECT_EQ(curve.keys[2].time, 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 11.0f);
    EXPECT_FLOAT_EQ(curve.Length(), 2.0f);
}

TEST(MathAnimationCurveTest, BadInputGivesAValueNotACrash) {
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
    // A NaN time gives the first key's value.
    EXPECT_EQ(line.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
    // Keys edited out of order, and keys sharing a time.
    const AnimationCurve unsorted({{1.0f, 5.0f}, {0.0f, 1.0f}, {2.0f, 3.0f}});
    const float value = unsorted.Evaluate(0.5f);
    EXPECT_FALSE(std::isnan(value));
    const AnimationCurve jump({{0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 5.0f}, {2.0f, 5.0f}});
    // Where two keys share a time, the later one wins. The segment between them has no length, and
    // dividing zero by that length would give NaN.
    EXPECT_EQ(jump.Evaluate(1.0f), 5.0f);
    EXPECT_FALSE(std::isnan(jump.Evaluate(0.99f)));
}

}  // namespace
}  // namespace Engine
