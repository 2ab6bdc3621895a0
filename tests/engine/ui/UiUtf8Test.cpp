// Stepping over code points of UTF-8 text, well-formed or not.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Utf8.h"

namespace Engine {
namespace {

// Runs each text through counting, mending and stepping, which must agree on where code points
// begin. A malformed byte counts as one code point and is mended to one replacement character. The
// last checks cover the limit of AppendValid and stepping at either end of a text.
TEST(UiUtf8, StepsOverWholeCodePointsAndMalformedBytesOneByOne) {
    struct Case {
        const char* what;
        std::string text;
        size_t codePoints;
        std::string mended;
    };
    const std::string bad = "\xEF\xBF\xBD";
    // A sequence cut short counts byte by byte here: "a" and two leftover bytes make 3.
    const Case cases[] = {
        {"ascii", "abc", 3, "abc"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 3,
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"stray continuation", "a\x80z", 3, "a" + bad + "z"},
        {"cut short at the end", "a\xE2\x82", 3, "a" + bad + bad},
        {"overlong slash", "\xC0\xAF", 2, bad + bad},
        {"surrogate", "\xED\xA0\x80", 3, bad + bad + bad},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 4, bad + bad + bad + bad},
        {"a real replacement character", bad, 1, bad},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.codePoints, Utf8::CountCodePoints(c.text)) << c.what;
        std::string mended;
        EXPECT_EQ(c.codePoints, Utf8::AppendValid(mended, c.text)) << c.what;
        EXPECT_EQ(c.mended, mended) << c.what;
        // Forward and backward stepping visit the same boundaries.
        std::vector<size_t> forward{0};
        // Both loops end only because each step moves by at least one byte, even over malformed
        // input.
        for (size_t at = 0; at < c.text.size();) {
            at = Utf8::Next(c.text, at);
            forward.push_back(at);
        }
        std::vector<size_t> backward{c.text.size()};
        for (size_t at = c.text.size(); at > 0;) {
            at = Utf8::Previous(c.text, at);
            backward.insert(backward.begin(), at);
        }
        EXPECT_EQ(forward, backward) << c.what;
    }
    std::string kept;
    // The limit counts code points, not bytes: the two-byte é and x use up 2.
    EXPECT_EQ(2u, Utf8::AppendValid(kept, "\xC3\xA9xyz", 2));
    EXPECT_EQ("\xC3\xA9x", kept);
    EXPECT_EQ(0u, Utf8::Next("", 0));
    EXPECT_EQ(0u, Utf8::Previous("abc", 0));
}

}  // namespace
}  // namespace Engine
