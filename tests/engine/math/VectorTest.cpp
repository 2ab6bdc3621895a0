/*
 * Covers vector arithmetic, interpolation, angles and projection in two, three and four
 * dimensions, with most of the weight on three. Exact equality is used where the inputs are small
 * values that float holds without error, and Approximately where a root or division rounds. Zero
 * vectors recur throughout, because normalizing, measuring an angle and projecting would otherwise
 * divide by a zero length.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {
namespace {

TEST(MathVectorTest, NormalizedKeepsZeroAndSurvivesExtremeComponents) {
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector4::Zero().Normalized(), Vector4::Zero());
    EXPECT_TRUE(Approximately(Vector3{3.0f, 0.0f, 4.0f}.Normalized(), Vector3{0.6f, 0.0f, 0.8f}));
    // Squares of these overflow (or underflow) in float.
    EXPECT_TRUE(Approximately(Vector3{1e30f, 1e30f, 0.0f}.Normalized(),
                              Vector3{0.70710678f, 0.70710678f, 0.0f}));
    EXPECT_FLOAT_EQ((Vector3{1e30f, 0.0f, 0.0f}.Magnitude()), 1e30f);
    // The square, 1e-60, becomes 0 in float, so a length taken from plain squares would mistake
    // this for the zero vector.
    EXPECT_TRUE(Approximately(Vector2{1e-30f, 0.0f}.Normalized(), Vector2::Right()));
}

TEST(MathVectorTest, ArithmeticAndComparison) {
    Vector3 v{1.0f, 2.0f, 3.0f};
    // Traced through both steps: (1, 2, 3) becomes (2, 3, 4), then (4, 6, 8).
    v += Vector3::One();
    v *= 2.0f;
    EXPECT_EQ(v, (Vector3{4.0f, 6.0f, 8.0f}));
    EXPECT_EQ(-v / 2.0f, (Vector3{-2.0f, -3.0f, -4.0f}));
    EXPECT_EQ(Vector3::Scale(v, {0.5f, 0.0f, -1.0f}), (Vector3{2.0f, 0.0f, -8.0f}));
    EXPECT_NE(v, Vector3::Zero());
    EXPECT_EQ(Vector3::FromXY({1.0f, 2.0f}, 5.0f), (Vector3{1.0f, 2.0f, 5.0f}));
    EXPECT_EQ((Vector3{1.0f, 2.0f, 3.0f}.XY()), (Vector2{1.0f, 2.0f}));
    EXPECT_EQ(Vector4::FromXYZ(v, 1.0f).XYZ(), v);
    // These fix the handedness: reversing the operands would give the opposite vector. Being
    // static_asserts, they also keep Cross and comparison usable at compile time.
    static_assert(Vector3::Cross(Vector3::Right(), Vector3::Up()) == Vector3::Forward());
    static_assert(Vector3::Cross(Vector3::Up(), Vector3::Forward()) == Vector3::Right());
}

TEST(MathVectorTest, InterpolationAndMovement) {
    const Vector3 a{0.0f, 0.0f, 0.0f};
    const Vector3 b{10.0f, 0.0f, 0.0f};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), (Vector3{5.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), (Vector3{15.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 4.0f), (Vector3{4.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 40.0f), b);
    // Start and target coincide, so there is no direction to normalize and the point must stay
    // put.
    EXPECT_EQ(Vector2::MoveTowards({1.0f, 1.0f}, {1.0f, 1.0f}, 1.0f), (Vector2{1.0f, 1.0f}));
    // The length is 5 and the limit 2.5, so the vector is halved; one already under the limit, as
    // below, comes back exactly.
    EXPECT_TRUE(Approximately(Vector3::ClampMagnitude({3.0f, 4.0f, 0.0f}, 2.5f),
                              Vector3{1.5f, 2.0f, 0.0f}));
    EXPECT_EQ(Vector3::ClampMagnitude({3.0f, 4.0f, 0.0f}, 10.0f), (Vector3{3.0f, 4.0f, 0.0f}));
    EXPECT_FLOAT_EQ(Vector3::Distance({1.0f, 1.0f, 1.0f}, {1.0f, 4.0f, 5.0f}), 5.0f);
    // Each component is chosen by itself, so the result may equal neither input.
    EXPECT_EQ(Vector3::Min({1.0f, 5.0f, -2.0f}, {3.0f, 0.0f, -1.0f}), (Vector3{1.0f, 0.0f, -2.0f}));
    EXPECT_EQ(Vector3::Max({1.0f, 5.0f, -2.0f}, {3.0f, 0.0f, -1.0f}), (Vector3{3.0f, 5.0f, -1.0f}));
}

TEST(MathVectorTest, AngleIsUnsignedDegreesAndZeroForZeroVectors) {
    struct Case {
        Vector3 a, b;
        float degrees;
    };
    // Lengths must not matter, and swapping the vectors keeps 90 degrees positive.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Forward() * 3.0f, 0.0f},
        {Vector3::Forward(), Vector3::Right(), 90.0f},
        {Vector3::Right(), Vector3::Forward(), 90.0f},
        {Vector3::Up(), Vector3::Down(), 180.0f},
        {Vector3::Right(), {1.0f, 1.0f, 0.0f}, 45.0f},
        {Vector3::Right(), {1.0f, 1e-4f, 0.0f}, 0.0057295779f},  // acos(dot) would read 0 here
        {Vector3::Zero(), Vector3::Up(), 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.a, c.b), c.degrees, 1e-5f) << c.degrees;
    }
    EXPECT_FLOAT_EQ(Vector2::Angle({1.0f, 0.0f}, {-1.0f, 1.0f}), 135.0f);
    EXPECT_FLOAT_EQ(Vector4::Angle({1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 2.0f}), 90.0f);
}

TEST(MathVectorTest, Projection) {
    const Vector3 v{2.0f, 3.0f, 4.0f};
    // The axis has length 5, which must cancel out: the dot product 15 over the squared length 25,
    // times 5, gives 3.
    EXPECT_EQ(Vector3::Project(v, Vector3::Up() * 5.0f), (Vector3{0.0f, 3.0f, 0.0f}));
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Up()), (Vector3{2.0f, 0.0f, 4.0f}));
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    // A zero normal describes no plane, so nothing is removed.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Zero()), v);
}

TEST(MathVectorTest, ApproximatelyIsComponentWise) {
    // Near zero, opposite signs still match, because the tolerance there is absolute.
    EXPECT_TRUE(Approximately(Vector3{1.0f, 0.0f, 0.0f}, Vector3{1.0f + 1e-7f, -1e-7f, 0.0f}));
    // One component out of tolerance is enough to fail.
    EXPECT_FALSE(Approximately(Vector3{1.0f, 0.0f, 0.0f}, Vector3{1.0f, 0.0f, 1e-4f}));
    EXPECT_TRUE(Mathf::Approximately(Vector2{0.5f, 0.5f}, Vector2{0.5f, 0.5f + 1e-8f}));
    EXPECT_FALSE(Approximately(Vector4{}, Vector4{0.0f, 0.0f, 0.0f, 1e-3f}));
}

}  // namespace
}  // namespace Engine
