/*
 * Pins the value semantics of colours and rectangles: arithmetic, hex parsing and formatting, and
 * which points and areas a rectangle claims. The tests share no state. Table-driven cases stream
 * their input into the failure message, so a broken row can be found without a debugger.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace Engine {
namespace {

TEST(MathColorTest, DefaultsConstantsAndOperators) {
    EXPECT_EQ(Color{}, Color::Black());
    EXPECT_EQ(Color::Clear().a, 0.0f);
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 4.0f), Color::White());
    EXPECT_EQ(Color::White() * Color::Red(), Color::Red());
    // Scaling covers alpha as well, so opaque red at half strength ends with alpha 0.5.
    EXPECT_EQ(Color::Red() * 0.5f, (Color{0.5f, 0.0f, 0.0f, 0.5f}));
    // Alpha passes through 1 + 1 - 1, so a sum clamped to 1 would end at 0 and fail here.
    EXPECT_EQ(Color::Red() + Color::Blue() - Color::Red(), (Color{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(Approximately(Color::Grey(), Color{0.5f, 0.5f, 0.5f + 1e-7f, 1.0f}));
}

TEST(MathColorTest, FromHexParsesBothLengthsAndRejectsTheRest) {
    struct Case {
        const char* text;
        Color expected;
    };
    const Case good[] = {
        {"#FF8000", {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"#ff800080", {1.0f, 128.0f / 255.0f, 0.0f, 128.0f / 255.0f}},
        {"00FF00", Color::Green()},
        {"#000000", Color::Black()},
    };
    for (const Case& c : good) {
        // Clear has alpha 0, unlike the expected colours, so a parse that reports success without
        // writing is caught.
        Color color = Color::Clear();
        ASSERT_TRUE(Color::FromHex(c.text, color)) << c.text;
        EXPECT_TRUE(Approximately(color, c.expected)) << c.text;
    }
    for (const char* bad :
         {"", "#", "#FFF", "#FF80000", "#GG0000", "#FF 000", "#FF8000FF00", "red"}) {
        // Rejected text must leave the output untouched, even when its first digits are valid.
        Color color = Color::Blue();
        EXPECT_FALSE(Color::FromHex(bad, color)) << bad;
        EXPECT_EQ(color, Color::Blue()) << bad;
    }
}

TEST(MathColorTest, ToHexRoundTripsAndClamps) {
    // 0.5 * 255 is 127.5, which rounds up to 128, or 80 in hex.
    EXPECT_EQ((Color{1.0f, 0.5f, 0.0f, 1.0f}.ToHex()), "#FF8000FF");
    EXPECT_EQ((Color{2.0f, -1.0f, 0.0f, 0.0f}.ToHex()), "#FF000000");
    Color back;
    ASSERT_TRUE(Color::FromHex("#12AB34CD", back));
    EXPECT_EQ(back.ToHex(), "#12AB34CD");
}

TEST(MathRectTest, ContainsIsMinInclusiveMaxExclusive) {
    const Rect rect = Rect::MinMax(0.0f, 0.0f, 10.0f, 5.0f);
    EXPECT_EQ(rect, (Rect{0.0f, 0.0f, 10.0f, 5.0f}));
    EXPECT_EQ(rect.xMax(), 10.0f);
    EXPECT_EQ(rect.yMax(), 5.0f);
    EXPECT_EQ(rect.Center(), (Vector2{5.0f, 2.5f}));
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, true},   {{5.0f, 2.0f}, true},  {{9.999f, 4.999f}, true},
        {{10.0f, 2.0f}, false}, {{5.0f, 5.0f}, false}, {{-0.001f, 2.0f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
    // x = -1 lies between the two edges, yet a negative width contains nothing.
    EXPECT_FALSE((Rect{0.0f, 0.0f, -5.0f, 5.0f}.Contains({-1.0f, 1.0f})));
}

TEST(MathRectTest, OverlapsNeedsSharedArea) {
    const Rect a{0.0f, 0.0f, 10.0f, 10.0f};
    EXPECT_TRUE(a.Overlaps({5.0f, 5.0f, 10.0f, 10.0f}));
    EXPECT_TRUE(a.Overlaps({2.0f, 2.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(a.Overlaps({10.0f, 0.0f, 5.0f, 5.0f}));  // touching edges
    EXPECT_FALSE(a.Overlaps({0.0f, -5.0f, 5.0f, 5.0f}));
    EXPECT_FALSE(a.Overlaps({20.0f, 20.0f, 1.0f, 1.0f}));
    // Zero width means no shared area, even inside a.
    EXPECT_FALSE(a.Overlaps({2.0f, 2.0f, 0.0f, 5.0f}));
}

}  // namespace
}  // namespace Engine
