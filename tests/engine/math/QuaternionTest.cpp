/*
 * Fixes the rotation conventions that other code can depend on: the turning direction, the Euler
 * order, the order of composition and the range of angles read back. Most checks rotate a known
 * vector or compare whole rotations through the helpers below, which return assertion results that
 * print both values on failure. Exact equality is kept for cases that must return a given
 * quaternion unchanged, mainly degenerate input falling back to the identity. Later tests build on
 * AngleAxis and Euler, so when several fail, begin with the first ones.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace Engine {
namespace {

std::string Text(const Vector3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

std::string Text(const Quaternion& q) {
    std::ostringstream out;
    out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
    return out.str();
}

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                float tolerance = 1e-5f) {
    // The tolerance is absolute and per component, which suits vectors of about unit length. A NaN
    // component makes its comparison false and so fails the check.
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Text(actual) << " is not " << Text(expected);
}

/// Euler read-backs compared as angles, so 359.9999 matches 0.
::testing::AssertionResult SameAngles(const Vector3& actual, const Vector3& expected,
                                      float tolerance = 2e-3f) {
    // The range is tested apart from the difference, because DeltaAngle wraps: -40 and 320 differ
    // by 0, yet -40 must be refused as a read-back.
    const bool inRange = actual.x >= 0.0f && actual.x < 360.0f && actual.y >= 0.0f &&
                         actual.y < 360.0f && actual.z >= 0.0f && actual.z < 360.0f;
    if (inRange && std::fabs(Mathf::DeltaAngle(actual.x, expected.x)) <= tolerance &&
        std::fabs(Mathf::DeltaAngle(actual.y, expected.y)) <= tolerance &&
        std::fabs(Mathf::DeltaAngle(actual.z, expected.z)) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Text(actual) << " is not " << Text(expected);
}

::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected) {
    // Approximately takes q and -q as equal, since both turn vectors alike. A flipped sign
    // therefore passes here; use EXPECT_EQ where the components themselves matter.
    if (Approximately(actual, expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Text(actual) << " is not " << Text(expected);
}

TEST(MathQuaternionTest, PositiveAnglesTurnClockwiseSeenFromThePositiveAxis) {
    struct Case {
        Vector3 axis, from, to;
    };
    const Case cases[] = {
        {Vector3::Up(), Vector3::Forward(), Vector3::Right()},
        {Vector3::Up(), Vector3::Right(), Vector3::Back()},
        {Vector3::Right(), Vector3::Up(), Vector3::Forward()},
        {Vector3::Right(), Vector3::Forward(), Vector3::Down()},
        {Vector3::Forward(), Vector3::Right(), Vector3::Up()},
        {Vector3::Forward(), Vector3::Up(), Vector3::Left()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::AngleAxis(90.0f, c.axis) * c.from, c.to))
            << "about " << Text(c.axis);
        // Running the pair backwards with a negative angle shows that the sign reverses the turn
        // about the same axis.
        EXPECT_TRUE(Near(Quaternion::AngleAxis(-90.0f, c.axis) * c.to, c.from))
            << "back about " << Text(c.axis);
    }
    // Single-axis Euler angles are the same turns.
    EXPECT_TRUE(Near(Quaternion::Euler(0.0f, 90.0f, 0.0f) * Vector3::Forward(), Vector3::Right()));
    EXPECT_TRUE(Near(Quaternion::Euler(90.0f, 0.0f, 0.0f) * Vector3::Forward(), Vector3::Down()));
    EXPECT_TRUE(Near(Quaternion::Euler(0.0f, 0.0f, 90.0f) * Vector3::Right(), Vector3::Up()));
    EXPECT_TRUE(Near(Quaternion::Identity() * Vector3{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}));
    // A default-constructed quaternion is the identity, not four zeros.
    EXPECT_EQ(Quaternion{}, Quaternion::Identity());
}

TEST(MathQuaternionTest, EulerTurnsZThenXThenY) {
    // Pitch before yaw: Forward pitches down, and yawing Down leaves it down.
    EXPECT_TRUE(Near(Quaternion::Euler(90.0f, 90.0f, 0.0f) * Vector3::Forward(), Vector3::Down()));
    // Roll before pitch: Right rolls up, then pitches forward.
    EXPECT_TRUE(Near(Quaternion::Euler(90.0f, 0.0f, 90.0f) * Vector3::Right(), Vector3::Forward()));
    const Vector3 angles[] = {
        {30.0f, 45.0f, 60.0f}, {-10.0f, 200.0f, 5.0f}, {80.0f, -30.0f, 170.0f}};
    for (const Vector3& e : angles) {
        // The rightmost factor acts first, so this product rolls about Z, pitches about X and then
        // yaws about Y. Swapping factors would describe a different Euler convention.
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                                    Quaternion::AngleAxis(e.x, Vector3::Right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::Forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << Text(e);
    }
}

TEST(MathQuaternionTest, CompositionAppliesTheRightOperandFirst) {
    const Quaternion yaw = Quaternion::AngleAxis(90.0f, Vector3::Up());
    const Quaternion pitch = Quaternion::AngleAxis(90.0f, Vector3::Right());
    // Up pitches to Forward, which yaws to Right.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::Up(), Vector3::Right()));
    // Turning the vector in two separate steps must agree with turning it once by the product.
    EXPECT_TRUE(Near(yaw * (pitch * Vector3::Up()), Vector3::Right()));
    // The other order: Up is unchanged by the yaw, then pitches to Forward.
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::Up(), Vector3::Forward()));
}

TEST(MathQuaternionTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Inputs outside the range come back as their equivalent inside it: yaw 400 reads 40, roll -10
    // reads 350 and pitch -89 reads 271.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{320.0f, 30.0f, 0.0f}, {320.0f, 30.0f, 0.0f}},
        {{-40.0f, 0.0f, 0.0f}, {320.0f, 0.0f, 0.0f}},
        {{0.0f, -90.0f, 0.0f}, {0.0f, 270.0f, 0.0f}},
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
        {{45.0f, 400.0f, -10.0f}, {45.0f, 40.0f, 350.0f}},
        {{89.0f, 180.0f, 270.0f}, {89.0f, 180.0f, 270.0f}},
        {{-89.0f, 1.0f, 359.0f}, {271.0f, 1.0f, 359.0f}},
        {{0.0f, 180.0f, 0.0f}, {0.0f, 180.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SameAngles(Quaternion::Euler(c.in).EulerAngles(), c.out)) << Text(c.in);
    }
}

TEST(MathQuaternionTest, EulerAnglesRoundTripAcrossTheWholeRange) {
    // Pitch stops 5 degrees short of the poles at +90 and -90. There yaw and roll turn about the
    // same line and cannot be told apart, so the original angles would not come back.
    for (float x = -85.0f; x <= 85.0f; x += 17.0f) {
        for (float y = 0.0f; y < 360.0f; y += 35.0f) {
            for (float z = 0.0f; z < 360.0f; z += 50.0f) {
                const Vector3 in{x, y, z};
                // Pitch is the one input that goes negative, so it alone needs wrapping: -85 is
                // expected back as 275.
                const Vector3 expected{Mathf::Repeat(x, 360.0f), y, z};
                // ASSERT ends the test at the first bad triple instead of reporting up to hundreds
                // of them.
                ASSERT_TRUE(SameAngles(Quaternion::Euler(in).EulerAngles(), expected)) << Text(in);
            }
        }
    }
}

TEST(MathQuaternionTest, GimbalPolesReadBackAsYawOnly) {
    struct Case {
        Vector3 in, out;
    };
    // At +90 only yaw - roll is defined, at -90 only yaw + roll.
    const Case cases[] = {
        {{90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 0.0f}},
        {{90.0f, 30.0f, 20.0f}, {90.0f, 10.0f, 0.0f}},
        {{-90.0f, 30.0f, 20.0f}, {270.0f, 50.0f, 0.0f}},
        {{270.0f, 0.0f, 0.0f}, {270.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 read = q.EulerAngles();
        // At a pole, rounding can push the sine of the pitch slightly past 1, and asin of such a
        // value is NaN.
        EXPECT_FALSE(std::isnan(read.x) || std::isnan(read.y) || std::isnan(read.z));
        // The roll is folded into the yaw and reads 0: at +90, 30 - 20 gives 10, and at -90, 30 +
        // 20 gives 50.
        EXPECT_TRUE(SameAngles(read, c.out)) << Text(c.in);
        // Though the angles differ from the input, they must rebuild the same rotation.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(read), q)) << Text(c.in);
    }
}

TEST(MathQuaternionTest, InverseAndNormalized) {
    const Quaternion q = Quaternion::Euler(25.0f, -70.0f, 110.0f);
    const Vector3 v{1.0f, -2.0f, 0.5f};
    EXPECT_TRUE(Near(q.Inverse() * (q * v), v));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
    // Tripling the components keeps the rotation they stand for but breaks unit length, on which
    // using the conjugate as the inverse depends.
    const Quaternion scaled{q.x * 3.0f, q.y * 3.0f, q.z * 3.0f, q.w * 3.0f};
    EXPECT_TRUE(SameRotation(scaled.Inverse(), q.Inverse()));
    EXPECT_TRUE(SameRotation(scaled * scaled.Inverse(), Quaternion::Identity()));
    EXPECT_TRUE(Near(scaled.Normalized() * v, q * v));
    // Degenerate input gives the identity, not NaN.
    EXPECT_EQ((Quaternion{0.0f, 0.0f, 0.0f, 0.0f}.Normalized()), Quaternion::Identity());
    EXPECT_EQ((Quaternion{0.0f, 0.0f, 0.0f, 0.0f}.Inverse()), Quaternion::Identity());
    // A zero axis has no direction to turn about, so the angle is dropped.
    EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::Zero()), Quaternion::Identity());
}

TEST(MathQuaternionTest, AngleAndApproximately) {
    // The axis is not of unit length; the angle must still come out as 30, so its length may not
    // leak into the result.
    const Quaternion q = Quaternion::AngleAxis(30.0f, {1.0f, 1.0f, 0.0f});
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), 30.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Identity()), 30.0f, 1e-4f);
    // The cosine of half this angle differs from 1 by about 4e-9, which float cannot hold. An acos
    // of the dot product would read 0 and miss the tolerance.
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::Up())),
        0.01f, 1e-4f);
    // A 270 degree turn is reached by 90 degrees the other way, and Angle reports the shorter of
    // the two.
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(270.0f, Vector3::Up())),
        90.0f, 1e-4f);
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_TRUE(Approximately(q, negated));
    EXPECT_NEAR(Quaternion::Angle(q, negated), 0.0f, 1e-4f);
    EXPECT_FALSE(Approximately(q, Quaternion::Identity()));
    // The tolerance must stay tight enough to tell a single degree from no turn.
    EXPECT_FALSE(Approximately(Quaternion::AngleAxis(1.0f, Vector3::Up()), Quaternion::Identity()));
}

TEST(MathQuaternionTest, SlerpAndLerpFollowTheShorterArc) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::Up());
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1.0f), b));
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::Up())));
    // A quarter of the way must be a quarter of the angle, 22.5 degrees. Blending components and
    // normalizing would give about 21.6, so this is the check that tells Slerp from Lerp.
    EXPECT_TRUE(Near(Quaternion::Slerp(a, b, 0.25f) * Vector3::Forward(),
                     Quaternion::AngleAxis(22.5f, Vector3::Up()) * Vector3::Forward()));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b));
    // Without clamping, t = 2 carries the 90 degree turn on to 180.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f),
                             Quaternion::AngleAxis(180.0f, Vector3::Up())));
    // The negated form is the same rotation but lies on the far side of the identity. Without a
    // sign flip the halfway point would be a 135 degree turn the other way.
    const Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negatedB, 0.5f),
                             Quaternion::AngleAxis(45.0f, Vector3::Up())));
    // Halfway, Lerp and Slerp agree by symmetry, so Lerp can be held to the same 45 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negatedB, 0.5f),
                             Quaternion::AngleAxis(45.0f, Vector3::Up())));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -1.0f), a));
    // Equal ends leave an angle of zero, whose sine the usual Slerp formula divides by.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(b, b, 0.5f), b));
}

TEST(MathQuaternionTest, RotateTowardsStepsWithoutOvershoot) {
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::AngleAxis(90.0f, Vector3::Up());
    const Quaternion step = Quaternion::RotateTowards(from, to, 30.0f);
    EXPECT_TRUE(SameRotation(step, Quaternion::AngleAxis(30.0f, Vector3::Up())));
    EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 1e-3f);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 500.0f), to));
    // With no angle left to cover, the target must come back exactly, without a division by that
    // zero angle.
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5.0f), to);
}

TEST(MathQuaternionTest, LookRotation) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity()));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()),
                             Quaternion::Euler(0.0f, 90.0f, 0.0f)));

    // The inputs are not all of unit length, and one points straight back, where the half turn
    // brings w to zero.
    const Vector3 directions[] = {{1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, -1.0f}, {-5.0f, -1.0f, 0.1f}};
    for (const Vector3& d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::Forward(), d.Normalized())) << Text(d);
        // Up stays in the plane of forward and world up, on the upper side.
        EXPECT_NEAR(Vector3::Dot(q * Vector3::Right(), Vector3::Up()), 0.0f, 1e-5f) << Text(d);
        // Strictly above zero holds because none of these directions is vertical; looking straight
        // up or down would make it 0, so those cases are checked separately below.
        EXPECT_GT(Vector3::Dot(q * Vector3::Up(), Vector3::Up()), 0.0f) << Text(d);
    }

    // A custom up rolls the result.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::Forward(), Vector3::Right());
    EXPECT_TRUE(Near(rolled * Vector3::Up(), Vector3::Right()));
    // An up parallel to forward is ignored, without NaN.
    const Quaternion straightUp = Quaternion::LookRotation(Vector3::Up() * 2.0f);
    EXPECT_TRUE(Near(straightUp * Vector3::Forward(), Vector3::Up()));
    // Here the up vector gives no help and forward runs along world up too, so the roll is left
    // open and only the facing is checked.
    EXPECT_TRUE(
        Near(Quaternion::LookRotation(Vector3::Down(), Vector3::Zero()) * Vector3::Forward(),
             Vector3::Down()));
}

TEST(MathQuaternionTest, FromToRotation) {
    // Opposite pairs have a zero cross product and so yield no axis, which leaves one to be
    // chosen. The last pair differs in length alone and must not turn at all.
    const Vector3 pairs[][2] = {
        {Vector3::Forward(), Vector3::Right()}, {{1.0f, 2.0f, 3.0f}, {-3.0f, 0.5f, 2.0f}},
        {Vector3::Forward(), Vector3::Back()},  {Vector3::Right(), Vector3::Left()},
        {Vector3::Up(), Vector3::Up() * 4.0f},
    };
    for (const auto& pair : pairs) {
        const Quaternion q = Quaternion::FromToRotation(pair[0], pair[1]);
        // Both sides are normalized because a rotation keeps length, while the two vectors of a
        // pair may differ in it.
        EXPECT_TRUE(Near(q * pair[0].Normalized(), pair[1].Normalized()))
            << Text(pair[0]) << " to " << Text(pair[1]);
    }
    // Opposite Forward turns about Up, so a level object stays level.
    EXPECT_TRUE(
        Near(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Up(),
             Vector3::Up()));
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

}  // namespace
}  // namespace Engine
