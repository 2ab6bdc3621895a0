// Save-text escaping: "|" and ":" are written as "*PIPE*" and "*COLON*" and read back in one
// pass, so no text that holds part of an escape changes on the way.

#include <gtest/gtest.h>

#include "velakit/core/AdvGame.h"
#include "velakit/core/TextEscape.h"

namespace {

using Vela::AdvGame;

TEST(TextEscape, SaveTextsReadBackExactly) {
    struct Case {
        const char* text;
        const char* saved;
    };
    const Case cases[] = {
        {"a|b", "a*PIPE*b"},
        {"x:4", "x*COLON*4"},
        {"a:PIPE*", "a*COLON*PIPE*"},
        {"::||", "*COLON**COLON**PIPE**PIPE*"},
        {"*", "*"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdvGame::PrepareStringForSaving(c.text), c.saved) << c.text;
        EXPECT_EQ(AdvGame::PrepareStringForLoading(c.saved), c.text) << c.saved;
    }
}

TEST(TextEscape, ReadingUndoesEachEscapeWhereverItStands) {
    // As older texts hold them, and a saved text with an escape of its own, which cannot be told
    // from one that was escaped.
    EXPECT_EQ(AdvGame::PrepareStringForLoading("*PIPE*a*COLON**PIPE*"), "|a:|");
    EXPECT_EQ(AdvGame::PrepareStringForLoading("*PIPE"), "*PIPE");
    EXPECT_EQ(AdvGame::PrepareStringForLoading("**PIPE**"), "*|*");
}

TEST(TextEscape, TheFirstEntryThatMatchesWins) {
    constexpr Vela::TextEscape table[] = {{"ab", "<ab>"}, {"a", "<a>"}, {"b", "<b>"}};
    EXPECT_EQ(Vela::TextEscape::Escape("aab", table), "<a><ab>");
    EXPECT_EQ(Vela::TextEscape::Unescape("<a><ab><b>", table), "aabb");
}

}  // namespace
