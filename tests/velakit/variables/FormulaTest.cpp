// Formulas: arithmetic with XPath number rules, and what happens to malformed input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "velakit/core/AdvGame.h"
#include "velakit/variables/VariableRandom.h"
#include "velakit/variables/detail/XPathNumber.h"

namespace {

using Vela::AdvGame;

// Runs formula strings through CalculateFormula and checks the number that comes back, then checks
// the random helpers at the edges of their ranges. Two kinds of bad input are kept apart.
// Arithmetic without an ordinary answer gives NaN or infinity in silence, while text that does not
// parse gives 0 and a warning that quotes the formula. The tests read the log as well as the
// result, because 0 can also be a real answer.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Formula, Results) {
    struct Case {
        std::string formula;
        double result;
    };
    // The remainder keeps the sign of the left side, so -7%3 is -1. A bare name selects nothing
    // and counts as NaN, and a comparison gives 1 or 0. XPath rounds halves upwards, so
    // round(-2.5) is -2 and cancels floor(2.7), which is 2.
    const Case cases[] = {
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"7/2", 3.5},
        {"7%3", 1},
        {"-7%3", -1},
        {"2--3", 5},
        {" 10 - 4 - 3 ", 3},
        {"0.5*.5", 0.25},
        {"1/0", kInf},
        {"-1/0", -kInf},
        {"0/0", kNaN},
        {"5%0", kNaN},
        {"abc", kNaN},
        {"abc+1", kNaN},
        {"'4'+1", 5},
        {"'x'*2", kNaN},
        {"3>2", 1},
        {"1=2", 0},
        {"floor(2.7)+round(-2.5)", 0},
        {"", kNaN},
        {"2 div 4", 0.5},
        {"7 mod 4", 3},
    };
    Engine::LogCapture log;
    for (const Case& c : cases) {
        double got = AdvGame::CalculateFormula(c.formula);
        // NaN is not equal to itself, so a plain comparison would fail even on the right answer.
        if (std::isnan(c.result)) {
            EXPECT_TRUE(std::isnan(got)) << c.formula << " gave " << got;
        } else {
            EXPECT_EQ(got, c.result) << c.formula;
        }
    }
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 0u);
}

TEST(Formula, FailuresWarnAndGiveZero) {
    // XPath 1.0 has no power operator and no exponent form for numbers, so "2^3" and "1e5" fail
    // just as an open bracket does.
    for (std::string formula :
         {"2^3", "1+", "(1", "1)", "1 2", "$x", "f(1)", "1,2", "'open", "1e5"}) {
        // A new capture for each formula keeps an earlier warning from satisfying this check.
        Engine::LogCapture log;
        EXPECT_EQ(AdvGame::CalculateFormula(formula), 0.0) << formula;
        EXPECT_TRUE(
            log.Contains(Engine::LogSeverity::Warning, "Cannot compute formula: " + formula))
            << formula;
    }
}

TEST(Formula, OverDeepNestingFailsLikeASyntaxError) {
    struct Case {
        const char* what;
        std::string formula;
        bool computes;
    };
    // The exact limit is left open: 100 levels must compute and the far deeper cases must not. An
    // even number of minus signs cancels out, so 100 of them before 1 still give 1.
    const Case cases[] = {
        {"100 nested parentheses", std::string(100, '(') + "1" + std::string(100, ')'), true},
        {"100 minus signs", std::string(100, '-') + "1", true},
        {"2,000 nested parentheses", std::string(2000, '(') + "1" + std::string(2000, ')'), false},
        {"20,000 minus signs", std::string(20000, '-') + "1", false},
        {"2,000 nested function calls",
         [] {
             std::string nested;
             for (int i = 0; i < 2000; ++i) {
                 nested += "floor(";
             }
             return nested + "1" + std::string(2000, ')');
         }(),
         false},
    };
    for (const Case& c : cases) {
        Engine::LogCapture log;
        const double result = AdvGame::CalculateFormula(c.formula);
        EXPECT_EQ(result, c.computes ? 1.0 : 0.0) << c.what;
        EXPECT_EQ(
            log.Contains(Engine::LogSeverity::Warning, "Cannot compute formula: " + c.formula),
            !c.computes)
            << c.what;
    }
}

TEST(Formula, WholeNumberCallersSaturate) {
    EXPECT_EQ(Engine::Mathf::SaturatingCast<int32_t>(AdvGame::CalculateFormula("1/0")),
              std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Engine::Mathf::SaturatingCast<int32_t>(AdvGame::CalculateFormula("0/0")), 0);
    // The fraction is cut off towards zero, so -3.5 becomes -3 and not -4.
    EXPECT_EQ(Engine::Mathf::SaturatingCast<int32_t>(AdvGame::CalculateFormula("-7/2")), -3);
}

TEST(VariableRandom, EmptyAndReversedRanges) {
    Engine::LogCapture log;
    EXPECT_EQ(Vela::VariableRandom::WholeBelow(0), 0);
    EXPECT_EQ(Vela::VariableRandom::WholeBelow(-3), 0);
    EXPECT_EQ(Vela::VariableRandom::FloatUpTo(kNaN), 0.0f);
    float reversed = Vela::VariableRandom::FloatUpTo(-2);
    EXPECT_TRUE(reversed >= -2 && reversed <= 0);
    float huge = Vela::VariableRandom::FloatUpTo(std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isfinite(huge));
    // The limits 0, -3, NaN, -2 and infinity are five calls, and they leave five warnings.
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 5u);

    log.Clear();
    // Draws are random, so the bounds are tried many times. WholeBelow leaves its limit out, while
    // FloatUpTo may reach it.
    for (int i = 0; i < 50; ++i) {
        int32_t whole = Vela::VariableRandom::WholeBelow(3);
        EXPECT_TRUE(whole >= 0 && whole < 3);
        float f = Vela::VariableRandom::FloatUpTo(1.5f);
        EXPECT_TRUE(f >= 0 && f <= 1.5f);
    }
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 0u);
}

}  // namespace
