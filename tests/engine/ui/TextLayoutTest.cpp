// Text laid out into glyph quads: wrapping, alignment, right-to-left order, rich colour, bad
// bytes, the fallback font and relayout of unchanged text. Glyphs are told apart by their place
// in the atlas: one glyph at one size has one place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using Engine::GlyphQuad;
using Engine::TextAlignH;
using Engine::TextAlignV;
using Engine::TextLayout;
using Engine::TextStyle;
using Engine::Vector2;

constexpr Vector2 kUnbounded{0.0f, 0.0f};

// Widths and glyph places measured at the default size of 20 are compared with layouts of that
// size, so a test that uses another size has to pass its style to GlyphOf and Width too.
TextStyle Style(float size = 20.0f) {
    TextStyle style;
    style.size = size;
    return style;
}

// The atlas place of a text's only glyph.
Engine::Rect GlyphOf(const std::string& utf8, const TextStyle& style = Style()) {
    TextLayout layout;
    // These are EXPECT checks because ASSERT returns without a value, which a function returning a
    // Rect cannot do. That is also why the last line handles a layout without quads.
    EXPECT_TRUE(layout.Layout(utf8, style, kUnbounded));
    EXPECT_EQ(1u, layout.Quads().size()) << utf8;
    return layout.Quads().empty() ? Engine::Rect{} : layout.Quads()[0].uv;
}

// The left edge of the quad that draws `utf8`'s glyph (which must appear once).
float XOf(const TextLayout& layout, const std::string& utf8) {
    // The glyph is looked up in the default style, so `layout` must use that style too: another
    // size or font has other atlas places. The character is also shaped on its own here, so a
    // letter that changes its form beside its neighbours, as in an Arabic word, may not be found.
    const Engine::Rect uv = GlyphOf(utf8);
    int found = 0;
    float x = 0.0f;
    for (const GlyphQuad& quad : layout.Quads()) {
        if (quad.uv == uv) {
            ++found;
            x = quad.rect.x;
        }
    }
    EXPECT_EQ(1, found) << utf8;
    return x;
}

// The distinct tops of the quads' lines, by baseline: glyphs of one line share it.
size_t LineCount(const TextLayout& layout) {
    std::vector<float> bottoms;
    for (const GlyphQuad& quad : layout.Quads()) {
        bottoms.push_back(quad.rect.y + quad.rect.height);
    }
    std::sort(bottoms.begin(), bottoms.end());
    size_t lines = 0;
    for (size_t i = 0; i < bottoms.size(); ++i) {
        // After sorting, a gap of more than half a line height starts a new line; smaller ones
        // come from letters that reach below the baseline. With a line height of 24 and bottoms
        // 18, 18.5 and 42, the gaps are 0.5 and 23.5 against a limit of 12, which counts two
        // lines. A line without quads, such as a blank one, is not counted.
        if (i == 0 || bottoms[i] - bottoms[i - 1] > layout.LineHeight() * 0.5f) {
            ++lines;
        }
    }
    return lines;
}

float Width(const std::string& utf8, const TextStyle& style = Style()) {
    TextLayout layout;
    EXPECT_TRUE(layout.Layout(utf8, style, kUnbounded));
    return layout.Extent().x;
}

TEST(TextLayoutTest, LinesBreakAtSpacesAndInsideWordsLongerThanTheLine) {
    const float twoWords = Width("aaa aaa");
    const float oneWord = Width("aaa");
    struct Case {
        const char* text;
        float boxWidth;
        bool wrap;
        size_t lines;
        float widest;  // 0: not checked
    };
    // In the first row the box holds `aaa aaa` and the third word moves down: 2 lines, the widest
    // two words long. Twelve letters in a box for three break inside the word into 12 / 3 = 4
    // lines. In the row with four spaces the widest line measures one word, so spaces at a break
    // add nothing to the extent. A newline breaks the line even where the width is 0.
    const Case cases[] = {
        {"aaa aaa aaa", twoWords + 1.0f, true, 2, twoWords},
        {"aaa aaa aaa", twoWords, true, 2, twoWords},  // an exact fit stays on its line
        {"aaa aaa aaa", oneWord + 1.0f, true, 3, oneWord},
        {"aaa aaa aaa", twoWords + 1.0f, false, 1, 0.0f},
        {"aaa aaa aaa", 0.0f, true, 1, 0.0f},              // no width: no wrapping
        {"aaa    aaa", oneWord + 1.0f, true, 2, oneWord},  // the spaces end the first line
        {"aaa\nbbb ccc", 0.0f, true, 2, Width("bbb ccc")},
        {"aaaaaaaaaaaa", oneWord + 1.0f, true, 4, oneWord},
        {"a", 1.0f, true, 1, 0.0f},  // a line always holds one cluster
    };
    TextLayout layout;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.boxWidth));
        TextStyle style = Style();
        style.wrap = c.wrap;
        ASSERT_TRUE(layout.Layout(c.text, style, {c.boxWidth, 0.0f}));
        EXPECT_EQ(c.lines, LineCount(layout));
        EXPECT_FLOAT_EQ(layout.LineHeight() * static_cast<float>(c.lines), layout.Extent().y);
        if (c.widest > 0.0f) {
            EXPECT_NEAR(c.widest, layout.Extent().x, 0.01f);
        }
    }
}

TEST(TextLayoutTest, AlignmentPlacesEachLineAndTheBlockInsideTheBox) {
    const Vector2 box{300.0f, 200.0f};
    TextLayout left;
    ASSERT_TRUE(left.Layout("Mid\nWider line", Style(), box));
    const float firstX = left.Quads()[0].rect.x;
    const float firstY = left.Quads()[0].rect.y;
    const float narrow = Width("Mid");
    const float wide = Width("Wider line");
    const float height = left.Extent().y;

    struct Case {
        TextAlignH h;
        TextAlignV v;
        float dx;  // of the first line's first glyph, against left and top
        float dy;
    };
    // The free space is the box minus the text: half of it goes before centred text, the whole of
    // it before right or bottom aligned text. If `Mid` were 40 wide, it would start (300 - 40) / 2
    // = 130 further right when centred and 260 when right aligned. The horizontal offset uses the
    // width of `Mid` alone, as lines are aligned one by one; the vertical one uses the height of
    // both lines, as the block moves as a whole.
    const Case cases[] = {
        {TextAlignH::Centre, TextAlignV::Top, std::round((box.x - narrow) / 2), 0.0f},
        {TextAlignH::Right, TextAlignV::Top, std::round(box.x - narrow), 0.0f},
        {TextAlignH::Left, TextAlignV::Middle, 0.0f, std::round((box.y - height) / 2)},
        {TextAlignH::Right, TextAlignV::Bottom, std::round(box.x - narrow),
         std::round(box.y - height)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
        TextStyle style = Style();
        style.alignH = c.h;
        style.alignV = c.v;
        TextLayout layout;
        ASSERT_TRUE(layout.Layout("Mid\nWider line", style, box));
        EXPECT_NEAR(firstX + c.dx, layout.Quads()[0].rect.x, 1.0f);
        EXPECT_FLOAT_EQ(firstY + c.dy, layout.Quads()[0].rect.y);
    }

    // Without a box width, lines align inside the widest one.
    TextStyle right = Style();
    right.alignH = TextAlignH::Right;
    TextLayout unbounded;
    ASSERT_TRUE(unbounded.Layout("Mid\nWider line", right, kUnbounded));
    // `Mid` moves right by the room the longer line leaves it: with widths of 40 and 100 that is
    // 60.
    EXPECT_NEAR(firstX + std::round(wide - narrow), unbounded.Quads()[0].rect.x, 1.0f);
}

TEST(TextLayoutTest, RightToLeftRunsGoRightToLeftWithNumbersAndLatinInsideThemLeftToRight) {
    TextLayout layout;
    // Hebrew alone: the first letter is the rightmost.
    ASSERT_TRUE(layout.Layout("\u05D0\u05D1\u05D2", Style(), kUnbounded));
    EXPECT_GT(XOf(layout, "\u05D0"), XOf(layout, "\u05D1"));
    EXPECT_GT(XOf(layout, "\u05D1"), XOf(layout, "\u05D2"));

    // A right-to-left paragraph with a number and a Latin word: those keep their own order.
    ASSERT_TRUE(layout.Layout("\u05D0 12 xy \u05D1", Style(), kUnbounded));
    // The style names no direction; the paragraph runs from the right and the text opens with a
    // Hebrew letter. Seen from left to right the line is bet, `xy`, `12`, alef: the pieces stand
    // in reverse order, but not the letters and digits inside them.
    const float alef = XOf(layout, "\u05D0");
    const float one = XOf(layout, "1");
    const float two = XOf(layout, "2");
    const float x = XOf(layout, "x");
    const float y = XOf(layout, "y");
    const float bet = XOf(layout, "\u05D1");
    EXPECT_LT(bet, x);
    EXPECT_LT(x, y);
    EXPECT_LT(y, one);
    EXPECT_LT(one, two);
    EXPECT_LT(two, alef);

    // A left-to-right paragraph with a Hebrew word and a number after it.
    ASSERT_TRUE(layout.Layout("ab \u05D0\u05D1 34 c", Style(), kUnbounded));
    // The number follows Hebrew letters, so it belongs to their right-to-left stretch and lands on
    // their left, although the paragraph runs from the left: `ab`, `34`, bet, alef, `c`.
    EXPECT_LT(XOf(layout, "a"), XOf(layout, "b"));
    EXPECT_LT(XOf(layout, "b"), XOf(layout, "3"));
    EXPECT_LT(XOf(layout, "3"), XOf(layout, "4"));
    EXPECT_LT(XOf(layout, "4"), XOf(layout, "\u05D1"));
    EXPECT_LT(XOf(layout, "\u05D1"), XOf(layout, "\u05D0"));
    EXPECT_LT(XOf(layout, "\u05D0"), XOf(layout, "c"));

    // Arabic joins: the letters of a word take other forms than on their own, and a Latin word
    // after an Arabic start sits on the left.
    ASSERT_TRUE(layout.Layout("\u0633\u0644\u0627\u0645 ok", Style(), kUnbounded));
    // This is the letter's form on its own. The word's first letter joins the one after it and is
    // drawn with a different glyph, so no quad may have this atlas place.
    const Engine::Rect seen = GlyphOf("\u0633");
    EXPECT_TRUE(std::none_of(layout.Quads().begin(), layout.Quads().end(),
                             [&](const GlyphQuad& q) { return q.uv == seen; }));
    EXPECT_LT(XOf(layout, "k"), layout.Quads()[0].rect.x + layout.Extent().x / 2);
    EXPECT_LT(XOf(layout, "o"), XOf(layout, "k"));
}

TEST(TextLayoutTest, ShapingKernsAndJoinsLigatures) {
    EXPECT_LT(Width("AV"), Width("A") + Width("V") - 0.5f);
    TextLayout layout;
    ASSERT_TRUE(layout.Layout("fi", Style(), kUnbounded));
    ASSERT_EQ(1u, layout.Quads().size());
    // U+FB01 is the `fi` ligature as a character of its own, so it gives the glyph that has to
    // replace the two letters.
    EXPECT_EQ(GlyphOf("\uFB01"), layout.Quads()[0].uv);
}

TEST(TextLayoutTest, ColourTagsColourWhatTheyEncloseAndOtherTagsAreText) {
    const Engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Engine::Color halfGreen{0.0f, 1.0f, 0.0f, 0x80 / 255.0f};
    TextStyle style = Style();
    style.color = Engine::Color::Blue();
    struct Case {
        const char* text;
        std::vector<Engine::Color> colors;  // of the quads, left to right
    };
    const Engine::Color b = Engine::Color::Blue();
    // The second row nests: closing the inner tag brings back red for `c`, and closing the outer
    // one brings back blue for `d`. A tag that is not understood costs one quad per character:
    // `</color>` has 8, and `<color=#a0a0>` with its four digits has 13, which with the `x` makes
    // 14.
    const Case cases[] = {
        {"a<color=#ff0000>b</color>c", {b, red, b}},
        {"<color=#FF0000>a<color=#00ff0080>b</color>c</color>d", {red, halfGreen, red, b}},
        {"<color=#ff0000>ab", {red, red}},               // unclosed: to the end
        {"</color>", std::vector<Engine::Color>(8, b)},  // nothing to close: text
        {"<b>x</b>", std::vector<Engine::Color>(8, b)},
        {"<color=#a0a0>x", std::vector<Engine::Color>(14, b)},
        {"<color=#gg0000>x", std::vector<Engine::Color>(16, b)},
    };
    TextLayout layout;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(layout.Layout(c.text, style, kUnbounded));
        // Sorting a copy by x gives the reading order of these left-to-right texts, so the test
        // does not rely on the order in which the layout stores its quads.
        std::vector<GlyphQuad> quads(layout.Quads().begin(), layout.Quads().end());
        std::sort(quads.begin(), quads.end(),
                  [](const GlyphQuad& p, const GlyphQuad& q) { return p.rect.x < q.rect.x; });
        ASSERT_EQ(c.colors.size(), quads.size());
        for (size_t i = 0; i < quads.size(); ++i) {
            EXPECT_TRUE(Engine::Approximately(c.colors[i], quads[i].color)) << i;
        }
    }
    style.richText = false;
    ASSERT_TRUE(layout.Layout("a<color=#a00000>b", style, kUnbounded));
    EXPECT_EQ(17u, layout.Quads().size());
}

TEST(TextLayoutTest, InvalidBytesAndControlCharactersAreHandledOneByOne) {
    const Engine::Rect replacement = GlyphOf("\uFFFD");
    struct Case {
        const char* name;
        std::string text;
        size_t quads;
        size_t replacements;
    };
    // Bad input is replaced byte by byte, not sequence by sequence: `ab` and the first two bytes
    // of a three-byte character give 2 + 2 = 4 quads. ED A0 80 would be U+D800 and F4 90 80 80
    // would be U+110000, so they become three and four replacements. Control characters draw
    // nothing and are not replaced, which leaves `a` and `b`. The literal after `\xFF` is split
    // because the hex escape would otherwise take the `b` as another digit.
    const Case cases[] = {
        {"stray byte",
         "a\xFF"
         "b",
         3, 1},
        {"cut short at the end", "ab\xE2\x82", 4, 2},
        {"overlong", "\xC0\xAF", 2, 2},
        {"surrogate", "\xED\xA0\x80", 3, 3},
        {"control characters", "a\x01\tb\r", 2, 0},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 4, 4},
    };
    TextLayout layout;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(layout.Layout(c.text, Style(), kUnbounded));
        EXPECT_EQ(c.quads, layout.Quads().size());
        EXPECT_EQ(c.replacements, static_cast<size_t>(std::count_if(
                                      layout.Quads().begin(), layout.Quads().end(),
                                      [&](const GlyphQuad& q) { return q.uv == replacement; })));
    }
}

TEST(TextLayoutTest, LayingOutTheSameTextAgainKeepsItsQuadsAndVersion) {
    TextLayout layout;
    EXPECT_TRUE(layout.Quads().empty());
    ASSERT_TRUE(layout.Layout("Same text", Style(), {200, 40}));
    const uint64_t version = layout.Version();
    const GlyphQuad* storage = layout.Quads().data();
    // The same text comes from another string object, so it has to be recognised by its content
    // and not by its address.
    ASSERT_TRUE(layout.Layout(std::string("Same ") + "text", Style(), {200, 40}));
    EXPECT_EQ(version, layout.Version());
    EXPECT_EQ(storage, layout.Quads().data());

    TextStyle bigger = Style();
    bigger.size = 30.0f;
    uint64_t last = version;
    const auto changed = [&](const char* what) {
        EXPECT_GT(layout.Version(), last) << what;
        last = layout.Version();
    };
    ASSERT_TRUE(layout.Layout("Other text", Style(), {200, 40}));
    changed("text");
    ASSERT_TRUE(layout.Layout("Other text", bigger, {200, 40}));
    changed("style");
    ASSERT_TRUE(layout.Layout("Other text", bigger, {100, 40}));
    changed("box");

    // An empty text has nothing to draw and no height.
    ASSERT_TRUE(layout.Layout("", Style(), {200, 40}));
    EXPECT_TRUE(layout.Quads().empty());
    EXPECT_EQ(0.0f, layout.Extent().y);
}

TEST(TextLayoutTest, SizesOutsideTheAtlasRangeAreClampedOnceWithAWarning) {
    TextLayout layout;
    Engine::LogCapture log;
    ASSERT_TRUE(layout.Layout("x", Style(0.0f), kUnbounded));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Text size 0 is outside 1 to 512 pixels; drawn at 1."));
    ASSERT_TRUE(layout.Layout("x", Style(std::nanf("")), kUnbounded));
    // NaN does not compare equal to itself, so a plain comparison of styles would take this repeat
    // for a change. It must not warn again: four layouts, three warnings.
    ASSERT_TRUE(layout.Layout("x", Style(std::nanf("")), kUnbounded));
    ASSERT_TRUE(layout.Layout("x", Style(1e9f), kUnbounded));
    EXPECT_EQ(3u, log.Count(Engine::LogSeverity::Warning));
    EXPECT_EQ(1u, layout.Quads().size());
}

TEST(TextLayoutTest, LineSpacingSpreadsTheLinesAndLongTextsAreCut) {
    TextLayout single;
    ASSERT_TRUE(single.Layout("a\nb\nc", Style(), kUnbounded));
    TextStyle spaced = Style();
    spaced.lineSpacing = 2.0f;
    TextLayout twice;
    ASSERT_TRUE(twice.Layout("a\nb\nc", spaced, kUnbounded));
    EXPECT_FLOAT_EQ(2.0f * single.LineHeight(), twice.LineHeight());
    EXPECT_FLOAT_EQ(3.0f * twice.LineHeight(), twice.Extent().y);
    // The third line sits two line steps below the first. Doubling the step takes it from 2 to 4
    // single line heights, so it ends up 2 lower.
    EXPECT_NEAR(single.Quads()[2].rect.y + 2.0f * single.LineHeight(), twice.Quads()[2].rect.y,
                1.0f);

    // Cut at a character's first byte: the "\u00E9" (two bytes) across the limit goes too.
    std::string longText(TextLayout::kMaxBytes - 1, 'a');
    // The limit is 100000 bytes. The letters fill 99999 of them, so the first of these characters
    // has one byte inside and one outside, and the total is 99999 + 4 = 100003. Keeping the inner
    // byte would leave half a character, which would show as a replacement glyph and make the quad
    // count one too high.
    longText += "\u00E9\u00E9";
    Engine::LogCapture log;
    TextLayout cut;
    ASSERT_TRUE(cut.Layout(longText, Style(), {400, 0}));
    EXPECT_EQ(TextLayout::kMaxBytes - 1, cut.Quads().size());
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "A text of 100003 bytes is laid out up to its 100000th byte only."));
}

TEST(TextLayoutTest, WithoutADefaultFontNothingIsDrawnAndTheErrorSaysWhatToInstall) {
    Engine::FontLibrary& fonts = Engine::FontLibrary::Get();
    fonts.SetDefaultPaths({"/nowhere/DejaVuSans.ttf"});
    TextLayout layout;
    Engine::LogCapture log;
    EXPECT_FALSE(layout.Layout("text", Style(), kUnbounded));
    EXPECT_FALSE(layout.Layout("text", Style(), kUnbounded));  // unchanged: not said again
    // The font library is shared by the whole test program, so the paths are put back as soon as
    // the failing calls are done. Those calls use EXPECT, as a failed ASSERT would return early
    // and leave later tests without a font.
    fonts.SetDefaultPaths(Engine::FontLibrary::StandardDefaultPaths());
    EXPECT_TRUE(layout.Quads().empty());
    EXPECT_EQ(1u, log.Count(Engine::LogSeverity::Error));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error,
                             "Text cannot be drawn: The default font DejaVu Sans was not found "
                             "(looked for /nowhere/DejaVuSans.ttf); scripts/setup installs it"));
    EXPECT_TRUE(layout.Layout("text again", Style(), kUnbounded));
    EXPECT_EQ(10u - 1u, layout.Quads().size());
}

TEST(TextLayoutTest, TheBuildKeepsACopyOfTheDefaultFont) {
    const auto paths = Engine::FontLibrary::StandardDefaultPaths();
    ASSERT_EQ(2u, paths.size());
    EXPECT_TRUE(std::filesystem::is_regular_file(paths[1])) << paths[1];
    Engine::FontLibrary& fonts = Engine::FontLibrary::Get();
    // The build's copy becomes the sole path, so a font installed elsewhere on the machine cannot
    // make the test pass.
    fonts.SetDefaultPaths({paths[1]});
    TextLayout layout;
    EXPECT_TRUE(layout.Layout("ab", Style(), kUnbounded));
    fonts.SetDefaultPaths(paths);
    EXPECT_EQ(2u, layout.Quads().size());
}

class ContentFontTest : public EngineTest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        std::filesystem::create_directories(runtime->Config().contentRoot / "fonts");
    }
};

TEST_F(ContentFontTest, AContentFontDrawsWhatItHasAndTheDefaultFontTheRest) {
    const std::filesystem::path mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    if (!std::filesystem::is_regular_file(mono)) {
        GTEST_SKIP() << "no " << mono << " here (fonts-dejavu-core)";
    }
    std::filesystem::copy_file(mono, runtime->Config().contentRoot / "fonts" / "Mono.ttf");
    TextStyle style = Style();
    style.font = "Mono.ttf";
    // The monospaced font has no Hebrew: the letter comes from the default font.
    TextLayout layout;
    ASSERT_TRUE(layout.Layout("A\u05D0", style, kUnbounded));
    ASSERT_EQ(2u, layout.Quads().size());
    // Atlas places tell the fonts apart: the `A` is where the content font has it, which is not
    // where the default font has its own.
    EXPECT_EQ(GlyphOf("A", style), layout.Quads()[0].uv);
    EXPECT_NE(GlyphOf("A"), layout.Quads()[0].uv);
    EXPECT_EQ(GlyphOf("\u05D0"), layout.Quads()[1].uv);

    // The stream is a temporary, destroyed at the end of the statement, so the file is written and
    // closed before a layout opens it.
    std::ofstream(runtime->Config().contentRoot / "fonts" / "Broken.ttf") << "not a font";
    Engine::LogCapture log;
    const char* bad[] = {"Missing.ttf", "../Mono.ttf", "Broken.ttf"};
    for (const char* font : bad) {
        SCOPED_TRACE(font);
        style.font = font;
        ASSERT_TRUE(layout.Layout("A", style, kUnbounded));
        // A different text cannot be skipped as unchanged, so the count after the loop shows that
        // a refused font is not reported again.
        ASSERT_TRUE(layout.Layout("AA", style, kUnbounded));
        EXPECT_EQ(GlyphOf("A"), layout.Quads()[0].uv);
        EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, std::string("Font '") + font + "'"));
    }
    EXPECT_EQ(3u, log.Count(Engine::LogSeverity::Warning));  // once per name
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "was not found at"));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "'../Mono.ttf' is not a path inside the content's fonts folder; "
                             "using the default font."));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "cannot be used: not a font file"));
}

TEST(TextLayoutTest, AppendingPlacesTheQuadsAtTheOriginTintedAndClipped) {
    TextLayout layout;
    ASSERT_TRUE(layout.Layout("ab", Style(), kUnbounded));
    Engine::UiDrawList list;
    const Engine::Rect clip{0, 0, 50, 50};
    layout.AppendTo(list, {100, 10}, {1, 1, 1, 0.5f}, clip);
    ASSERT_EQ(2u, list.Quads().size());
    EXPECT_FLOAT_EQ(layout.Quads()[1].rect.x + 100, list.Quads()[1].rect.x);
    EXPECT_FLOAT_EQ(layout.Quads()[1].rect.y + 10, list.Quads()[1].rect.y);
    EXPECT_FLOAT_EQ(0.5f, list.Quads()[1].color.a);
    EXPECT_EQ(layout.Quads()[1].page, list.Quads()[1].texture);
    EXPECT_EQ(clip, list.Quads()[1].clip);
}

}  // namespace
