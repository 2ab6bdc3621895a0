/*
 * Checks the conversion between numbers and text in both directions: shortest and fixed-decimal
 * formatting, strict parsing, and parsing with a fallback. Formatted text is fed back into the
 * parser, so the two halves are held to agree exactly, not just nearly. The strict parsers return
 * a bool and write through a reference, while the helpers return the value or the caller's
 * fallback. One test changes the process-wide C locale and must put it back; the others keep no
 * shared state.
 */
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace Engine {
namespace {

TEST(NumberTextTest, FormatFloatIsShortestAndRoundTrips) {
    struct Case {
        double value;
        const char* text;
    };
    // Negative zero keeps its sign here, unlike in the fixed-decimal form, where -0.001 with two
    // decimals becomes 0.00.
    const Case cases[] = {
        {0.1, "0.1"}, {100.0, "100"}, {-0.5, "-0.5"},           {1e30, "1e+30"},
        {0.0, "0"},   {-0.0, "-0"},   {123456.75, "123456.75"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::FormatFloat(c.value), c.text);
    }
    // Thirds have no finite binary form, 4.9e-324 stands for the smallest positive double and
    // 1.7976931348623157e308 for the largest finite one. The comparison is exact, so a text with
    // too few digits would fail.
    for (double v : {1.0 / 3.0, 2.0 / 3.0, 1e-300, 4.9e-324, 1.7976931348623157e308, -123.456e-7}) {
        double back = 0;
        ASSERT_TRUE(NumberText::TryParseFloat(NumberText::FormatFloat(v), back)) << v;
        EXPECT_EQ(back, v);
    }
    // Floats get their own shortest text, not that of their widened double.
    EXPECT_EQ(NumberText::FormatFloat(0.1f), "0.1");
    float back = 0;
    ASSERT_TRUE(NumberText::TryParseFloat32(NumberText::FormatFloat(1.0f / 3.0f), back));
    EXPECT_EQ(back, 1.0f / 3.0f);
}

TEST(NumberTextTest, NonFiniteValuesAreSpelledOutAndParseBack) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(NumberText::FormatFloat(std::nan("")), "NaN");
    EXPECT_EQ(NumberText::FormatFloat(inf), "Infinity");
    EXPECT_EQ(NumberText::FormatFloat(-inf), "-Infinity");
    // The decimal count has no effect on an infinite value.
    EXPECT_EQ(NumberText::FormatFloat(-inf, 2), "-Infinity");
    double value = 0;
    ASSERT_TRUE(NumberText::TryParseFloat("NaN", value));
    EXPECT_TRUE(std::isnan(value));
    ASSERT_TRUE(NumberText::TryParseFloat("Infinity", value));
    EXPECT_EQ(value, inf);
    ASSERT_TRUE(NumberText::TryParseFloat("-Infinity", value));
    EXPECT_EQ(value, -inf);
}

TEST(NumberTextTest, FixedDecimals) {
    EXPECT_EQ(NumberText::FormatFloat(3.14159, 2), "3.14");
    EXPECT_EQ(NumberText::FormatFloat(2.0, 3), "2.000");
    EXPECT_EQ(NumberText::FormatFloat(1234.5, 0), "1234");  // exact tie: to even
    EXPECT_EQ(NumberText::FormatFloat(0.996, 2), "1.00");
    EXPECT_EQ(NumberText::FormatFloat(-0.001, 2), "0.00");
    // -1.25 is exact in binary, so this is a true tie and goes to the even digit: -1.2, not -1.3.
    EXPECT_EQ(NumberText::FormatFloat(-1.25, 1), "-1.2");
    // A negative decimal count acts like 0.
    EXPECT_EQ(NumberText::FormatFloat(1.0, -3), "1");
    // 301 digits before the point, the point itself and two decimals make 304 characters.
    EXPECT_EQ(NumberText::FormatFloat(1e300, 2).size(), 304u);
}

TEST(NumberTextTest, IntegersParseStrictly) {
    struct Case {
        const char* text;
        bool ok;
        int64_t value;
    };
    const Case cases[] = {
        {"42", true, 42},
        {"-17", true, -17},
        {"+8", true, 8},
        {"  12\t\n", true, 12},
        {"007", true, 7},
        {"9223372036854775807", true, INT64_MAX},
        {"-9223372036854775808", true, INT64_MIN},
        {"9223372036854775808", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"+", false, 0},
        {"+-3", false, 0},
        {"--3", false, 0},
        {"3.7", false, 0},
        {"1e3", false, 0},
        {"12abc", false, 0},
        {"1 2", false, 0},
        {"0x10", false, 0},
        {"1,000", false, 0},
    };
    for (const Case& c : cases) {
        // A marker value: a refused text must leave the output as it was, which the second check
        // confirms.
        int64_t value = -99;
        EXPECT_EQ(NumberText::TryParseInt(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : -99) << '"' << c.text << '"';
    }
    int32_t small = 0;
    EXPECT_TRUE(NumberText::TryParseInt32("-2147483648", small));
    EXPECT_EQ(small, INT32_MIN);
    // One above INT32_MAX must be refused, not wrapped round to a negative number.
    EXPECT_FALSE(NumberText::TryParseInt32("2147483648", small));
    EXPECT_EQ(NumberText::FormatInt(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(NumberText::FormatInt(0), "0");
}

TEST(NumberTextTest, FloatsParseStrictly) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Too small and too large are treated differently: 1e-400 parses as 0, while 1e400 is refused.
    const Case cases[] = {
        {"1e30", true, 1e30}, {"-0.5", true, -0.5},   {".5", true, 0.5},    {"5.", true, 5.0},
        {"+1", true, 1.0},    {" 2.25 ", true, 2.25}, {"1E-3", true, 1e-3}, {"1e-400", true, 0.0},
        {"1,5", false, 0},    {"", false, 0},         {"abc", false, 0},    {".", false, 0},
        {"1e", false, 0},     {"0x1p3", false, 0},    {"1.5f", false, 0},   {"+-1", false, 0},
        {"1e400", false, 0},  {"- 1", false, 0},
    };
    for (const Case& c : cases) {
        double value = -99;
        EXPECT_EQ(NumberText::TryParseFloat(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : -99) << '"' << c.text << '"';
    }
    double tiny = 1;
    // The exponent itself does not fit in 64 bits, yet the text still parses as a tiny number.
    // signbit is needed because -0.0 == 0.0 is true.
    ASSERT_TRUE(NumberText::TryParseFloat("-1e-999999999999999999999", tiny));
    EXPECT_TRUE(tiny == 0.0 && std::signbit(tiny));
    float single = 0;
    // 1e39 fits a double but passes the largest float, about 3.4e38, so the range is judged for
    // the narrower type.
    EXPECT_FALSE(NumberText::TryParseFloat32("1e39", single));
    EXPECT_TRUE(NumberText::TryParseFloat32("1e-50", single));
    EXPECT_EQ(single, 0.0f);
}

TEST(NumberTextTest, ExponentsAtThe64BitLimitDecideByTheirSign) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The digits push the exponent past the limit: 10e9223372036854775807 is
    // 1e9223372036854775808, one more than INT64_MAX. A sum that wrapped there would turn a huge
    // number into a tiny one.
    const Case cases[] = {
        {"10e9223372036854775807", false},
        {"0.01e-9223372036854775807", true},
        {"10e-9223372036854775807", true},
        {"-0.5e-9223372036854775808", true},
    };
    for (const Case& c : cases) {
        double value = -99;
        float single = -99;
        EXPECT_EQ(NumberText::TryParseFloat(c.text, value), c.ok) << c.text;
        EXPECT_EQ(NumberText::TryParseFloat32(c.text, single), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, 0.0) << c.text;
            EXPECT_EQ(single, 0.0f) << c.text;
        }
    }
}

TEST(NumberTextTest, ParseHelpersFallBack) {
    EXPECT_EQ(NumberText::ParseInt("12"), 12);
    EXPECT_EQ(NumberText::ParseInt("3.7", -1), -1);
    // This fits 64 bits but not the 32 of the result, so the fallback is returned.
    EXPECT_EQ(NumberText::ParseInt("99999999999", -1), -1);
    EXPECT_EQ(NumberText::ParseFloat("2.5"), 2.5);
    EXPECT_EQ(NumberText::ParseFloat("x", 4.0), 4.0);
    EXPECT_EQ(NumberText::ParseFloat32("0.1"), 0.1f);
    EXPECT_EQ(NumberText::ParseFloat32("1e39", 7.0f), 7.0f);

    struct Case {
        const char* text;
        int32_t value;
    };
    // The lenient form rounds halves away from zero, clamps to the int32 range and maps NaN to 0.
    // The fallback 77 is left for text that is no number, empty text included.
    const Case lenient[] = {
        {"12", 12},
        {"3.7", 4},
        {"-2.5", -3},
        {"1e30", INT32_MAX},
        {"-1e30", INT32_MIN},
        {"NaN", 0},
        {"Infinity", INT32_MAX},
        {"99999999999", INT32_MAX},
        {"abc", 77},
        {"", 77},
    };
    for (const Case& c : lenient) {
        EXPECT_EQ(NumberText::ParseIntLenient(c.text, 77), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberTextTest, DecimalCommaLocaleDoesNotChangeTheText) {
    // Copied into a string at once, because a later setlocale call may overwrite the buffer this
    // one returns.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    bool switched = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8",
                             "nl_NL.UTF-8", "ru_RU.UTF-8"}) {
        // The decimal sign is checked as well, since a locale can be accepted and still use a
        // point. Such a locale stays in force, which is why the skip path below restores the old
        // one too.
        if (std::setlocale(LC_ALL, name) != nullptr &&
            std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
            switched = true;
            break;
        }
    }
    if (!switched) {
        std::setlocale(LC_ALL, previous.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    // Results are gathered first and the locale is put back before the first check, so a failing
    // check cannot leave the changed locale behind for other tests.
    const std::string formatted = NumberText::FormatFloat(1234.5);
    const std::string fixed = NumberText::FormatFloat(0.25, 2);
    double parsed = 0;
    const bool parsedOk = NumberText::TryParseFloat("2.75", parsed);
    double comma = 0;
    const bool commaOk = NumberText::TryParseFloat("2,75", comma);
    std::setlocale(LC_ALL, previous.c_str());

    EXPECT_EQ(formatted, "1234.5");
    EXPECT_EQ(fixed, "0.25");
    EXPECT_TRUE(parsedOk);
    EXPECT_EQ(parsed, 2.75);
    EXPECT_FALSE(commaOk);
}

}  // namespace
}  // namespace Engine
