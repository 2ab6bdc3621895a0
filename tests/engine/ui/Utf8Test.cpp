// UTF-8 decoding that never fails, and encoding back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Utf8.h"

namespace {

// Decodes a whole text by calling DecodeUtf8 until the position it advances reaches the end, so
// each call has to consume at least one byte. The tests compare that result and CountUtf8 with a
// table of good and bad texts, then encode code points back to bytes.
std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t pos = 0; pos < text.size();) {
        out.push_back(Engine::DecodeUtf8(text, pos));
    }
    return out;
}

TEST(Utf8Test, EachIllFormedPartReadsAsOneReplacementCharacter) {
    constexpr char32_t R = Engine::kReplacementCharacter;
    struct Case {
        const char* name;
        std::string text;
        std::vector<char32_t> decoded;
    };
    // A valid beginning that is cut short, such as E2 82, reads as one replacement; bytes that
    // cannot begin or continue a character give one each. Some literals are split because a
    // following "a" would be taken as another hex digit.
    const Case cases[] = {
        {"ascii", "az", {'a', 'z'}},
        {"two to four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {0xE9, 0x20AC, 0x1F600}},
        {"stray continuation",
         "\x80"
         "a",
         {R, 'a'}},
        {"overlong", "\xC1\xBF\xE0\x80\x80", {R, R, R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"cut short",
         "\xE2\x82"
         "a\xF0\x9F\x98",
         {R, 'a', R}},
        {"bad lead bytes", "\xF8\xFF", {R, R}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.decoded, Decode(c.text));
        EXPECT_EQ(c.decoded.size(), Engine::CountUtf8(c.text));
    }
}

TEST(Utf8Test, EncodingRoundTripsAndReplacesInvalidCodePoints) {
    std::string text;
    // One code point for each encoded length, from one byte to four.
    for (char32_t c : {U'a', U'\u00E9', U'\u20AC', U'\U0001F600'}) {
        Engine::AppendUtf8(text, c);
    }
    EXPECT_EQ("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", text);
    std::string invalid;
    // A surrogate and the first value past U+10FFFF each become EF BF BD.
    Engine::AppendUtf8(invalid, 0xD800);
    Engine::AppendUtf8(invalid, 0x110000);
    EXPECT_EQ("\xEF\xBF\xBD\xEF\xBF\xBD", invalid);
}

}  // namespace
