/*
 * Turns UTF-8 text into positioned, coloured glyph quads and keeps them until the text, style or
 * box changes. A Pass decodes characters and colour tags, picks a font for each character, then
 * takes the paragraphs one by one: direction levels, shaping into glyphs, line breaking and quads.
 * Alignment comes last, since it needs the width of every line. The steps hand data on through
 * shared scratch lists and must run in that order. Coordinates have their origin at the top left
 * of the box, with y growing downwards.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/detail/BidiLevels.h"

namespace Engine {
namespace {

constexpr float kMinSize = 1.0f;
// Nested colour tags deeper than this are drawn as text.
constexpr size_t kMaxColorDepth = 32;
// Colours are referred to by 16-bit palette index; this limit keeps the highest index at 0xFFFE.
constexpr size_t kMaxColors = 0xFFFF;
// Rounding in the advances' sums must not push a line that fits exactly onto two.
constexpr float kFitSlack = 0.01f;

// A stretch of characters of one paragraph with the same font and direction level. Its glyph range
// points into the scratch glyph list, which the next paragraph clears.
struct Run {
    uint32_t begin = 0;  // characters, in the whole text
    uint32_t end = 0;
    uint32_t glyphBegin = 0;
    uint32_t glyphEnd = 0;
    FontFaceId face = -1;
    uint8_t level = 0;
};

// The part of a run on one line.
struct Segment {
    uint32_t run = 0;
    uint32_t begin = 0;
    uint32_t end = 0;
    uint8_t level = 0;
};

// The quads of a line are one stretch of the output list, so Align can shift the line as a block
// once the widths are known.
struct Line {
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    float width = 0.0f;
};

// Every layout's working lists: the main thread lays text out, one layout at a time, and the
// lists keep their memory from one layout to the next.
struct Scratch {
    // `text`, `colorOf`, `faces`, `classes`, `levels`, `advances` and `clusterStarts` run in
    // parallel, one entry for each character of the whole text. `glyphs` and `runs` hold the
    // current paragraph only, `segments` the current line only.
    std::vector<char32_t> text;
    std::vector<uint16_t> colorOf;
    std::vector<Color> palette;
    std::vector<uint16_t> colorStack;
    std::vector<FontFaceId> faces;
    std::vector<detail::BidiClass> classes;
    std::vector<uint8_t> levels;
    std::vector<float> advances;
    std::vector<uint8_t> clusterStarts;
    std::vector<ShapedGlyph> glyphs;
    std::vector<Run> runs;
    std::vector<Segment> segments;
    std::vector<Line> lines;
};

Scratch& Shared() {
    static Scratch scratch;
    return scratch;
}

// Compares bits, not values. 0 and -0 therefore differ, which costs no more than one extra layout.
bool SameFloat(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// NaN sizes compare equal to themselves here, so a broken size does not lay out every frame.
bool SameInput(const TextStyle& a, const TextStyle& b) {
    return a.font == b.font && SameFloat(a.size, b.size) && a.color == b.color &&
           a.alignH == b.alignH && a.alignV == b.alignV && a.wrap == b.wrap &&
           a.richText == b.richText && SameFloat(a.lineSpacing, b.lineSpacing);
}

bool IsSpace(char32_t c) {
    return c == ' ';
}

// "<color=#rrggbb>", "<color=#rrggbbaa>" or "</color>" at `pos`; `end` is the byte after it.
bool ReadTag(std::string_view s, size_t pos, size_t& end, bool& closing, Color& color) {
    constexpr std::string_view kClose = "</color>";
    constexpr std::string_view kOpen = "<color=#";
    if (s.substr(pos, kClose.size()) == kClose) {
        closing = true;
        end = pos + kClose.size();
        return true;
    }
    if (s.substr(pos, kOpen.size()) != kOpen) {
        return false;
    }
    const size_t digits = pos + kOpen.size();
    for (const size_t count : {size_t{6}, size_t{8}}) {
        // The closing '>' tells the two lengths apart: with eight digits the character after the
        // sixth is a digit, so the first try fails and the second matches.
        if (digits + count < s.size() && s[digits + count] == '>' &&
            Color::FromHex(s.substr(digits, count), color)) {
            closing = false;
            end = digits + count + 1;
            return true;
        }
    }
    return false;
}

// One layout's work over the shared lists.
class Pass {
public:
    Pass(Scratch& s, FontBackend& backend, const TextStyle& style, float size, Vector2 box,
         std::vector<GlyphQuad>& quads)
        : s_(s), backend_(backend), style_(style), size_(size), box_(box), quads_(quads) {}

    void Decode(std::string_view utf8);
    void ChooseFaces(FontFaceId primary, FontFaceId fallback);
    void LayOutParagraphs(const FontMetrics& metrics, float lineHeight);
    Vector2 Align(float lineHeight);

private:
    void Shape(uint32_t begin, uint32_t end);
    void BreakLines(uint32_t begin, uint32_t end, float ascender, float lineHeight);
    uint32_t LineEnd(uint32_t start, uint32_t end, uint32_t& next) const;
    void EmitLine(uint32_t begin, uint32_t end, float baseline);
    void EmitSegment(const Segment& segment, float baseline, float& pen);

    Scratch& s_;
    FontBackend& backend_;
    const TextStyle& style_;
    float size_;
    Vector2 box_;
    std::vector<GlyphQuad>& quads_;
    // The first run of the paragraph that the next line can reach: lines come in order.
    uint32_t runCursor_ = 0;
};

void Pass::Decode(std::string_view utf8) {
    s_.text.clear();
    s_.colorOf.clear();
    s_.palette.assign(1, style_.color);
    // Entry 0 is the style's own colour. It is never popped, so the top of the stack can be read
    // at any time.
    s_.colorStack.assign(1, 0);
    for (size_t pos = 0; pos < utf8.size();) {
        if (style_.richText && utf8[pos] == '<') {
            size_t end = 0;
            bool closing = false;
            Color color;
            if (ReadTag(utf8, pos, end, closing, color)) {
                // A closing tag with no open one is not consumed: it falls through and its
                // characters are drawn. The same happens to an opening tag past the limits below.
                if (closing && s_.colorStack.size() > 1) {
                    s_.colorStack.pop_back();
                    pos = end;
                    continue;
                }
                // The base entry counts towards the depth, so at most 31 tags are open at once.
                if (!closing && s_.colorStack.size() < kMaxColorDepth &&
                    s_.palette.size() < kMaxColors) {
                    s_.colorStack.push_back(static_cast<uint16_t>(s_.palette.size()));
                    s_.palette.push_back(color);
                    pos = end;
                    continue;
                }
            }
        }
        char32_t c = Utf8::kReplacement;
        pos += Utf8::Decode(utf8, pos, c);
        if (c == '\t') {
            c = ' ';
        }
        // Control characters leave no entry, except the newline that separates paragraphs. "\r\n"
        // therefore makes a single break.
        if ((c < 0x20 && c != '\n') || c == 0x7F) {
            continue;
        }
        s_.text.push_back(c);
        s_.colorOf.push_back(s_.colorStack.back());
    }
}

void Pass::ChooseFaces(FontFaceId primary, FontFaceId fallback) {
    const size_t n = s_.text.size();
    s_.faces.assign(n, primary);
    if (fallback < 0 || fallback == primary) {
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = s_.text[i];
        if (i > 0 && detail::ClassOf(c) == detail::BidiClass::NSM) {
            s_.faces[i] = s_.faces[i - 1];  // a mark is drawn by the font of its letter
        } else if (c != '\n' && backend_.GlyphIndex(primary, c) == 0 &&
                   backend_.GlyphIndex(fallback, c) != 0) {
            s_.faces[i] = fallback;
        }
    }
}

void Pass::LayOutParagraphs(const FontMetrics& metrics, float lineHeight) {
    const auto n = static_cast<uint32_t>(s_.text.size());
    s_.classes.resize(n);
    s_.levels.resize(n);
    // These two must start at zero: Shape adds to the advances and only marks the characters where
    // a cluster begins.
    s_.advances.assign(n, 0.0f);
    s_.clusterStarts.assign(n, 0);
    s_.lines.clear();
    // An empty text has no lines; otherwise each "\n" starts one more.
    for (uint32_t begin = 0; n > 0 && begin <= n;) {
        uint32_t end = begin;
        while (end < n && s_.text[end] != '\n') {
            ++end;
        }
        const std::span<const char32_t> paragraph(s_.text.data() + begin, end - begin);
        detail::ResolveBidiLevels(paragraph, std::span(s_.classes).subspan(begin, end - begin),
                                  std::span(s_.levels).subspan(begin, end - begin));
        // Shape splits by the levels just resolved, and the paragraph's lines must be emitted
        // before the next call to Shape clears its runs and glyphs.
        Shape(begin, end);
        BreakLines(begin, end, metrics.ascender, lineHeight);
        begin = end + 1;
    }
}

// Runs of one level and one font, each shaped in its paragraph's context.
void Pass::Shape(uint32_t begin, uint32_t end) {
    s_.runs.clear();
    runCursor_ = 0;
    s_.glyphs.clear();
    const std::span<const char32_t> paragraph(s_.text.data() + begin, end - begin);
    for (uint32_t i = begin; i < end;) {
        Run run;
        run.begin = i;
        run.face = s_.faces[i];
        run.level = s_.levels[i];
        while (i < end && s_.faces[i] == run.face && s_.levels[i] == run.level) {
            ++i;
        }
        run.end = i;
        run.glyphBegin = static_cast<uint32_t>(s_.glyphs.size());
        // The backend sees the whole paragraph with offsets relative to it, so letters can join
        // according to neighbours outside the run. An odd level is right-to-left.
        backend_.Shape(run.face, size_, paragraph, run.begin - begin, run.end - begin,
                       (run.level & 1) != 0, s_.glyphs);
        run.glyphEnd = static_cast<uint32_t>(s_.glyphs.size());
        for (uint32_t g = run.glyphBegin; g < run.glyphEnd; ++g) {
            ShapedGlyph& glyph = s_.glyphs[g];
            glyph.cluster += begin;  // from here on clusters index the whole text
            if (glyph.cluster < run.begin || glyph.cluster >= run.end) {
                glyph.cluster = run.begin;  // a backend's odd cluster still lands in its run
            }
            // A cluster's whole advance sits on its first character. If one glyph covers
            // characters 5 to 7, entry 5 holds its width, 6 and 7 stay 0, and only 5 is marked as
            // a start.
            s_.advances[glyph.cluster] += glyph.advance;
            s_.clusterStarts[glyph.cluster] = 1;
        }
        // Marked even if no glyph names this character; otherwise LineEnd would read it as the
        // tail of the previous run's cluster.
        s_.clusterStarts[run.begin] = 1;
        s_.runs.push_back(run);
    }
}

// Where the line starting at `start` ends (before its trailing spaces are dropped), and in
// `next` where the following line starts.
uint32_t Pass::LineEnd(uint32_t start, uint32_t end, uint32_t& next) const {
    next = end;
    // A width of zero or less means unbounded: the paragraph stays on one line.
    if (!style_.wrap || !(box_.x > 0.0f)) {
        return end;
    }
    const float limit = box_.x + kFitSlack;
    float width = 0.0f;
    bool placed = false;       // a cluster other than spaces is on the line
    uint32_t breakAt = start;  // after the last spaces that follow something placed
    for (uint32_t j = start; j < end;) {
        if (IsSpace(s_.text[j])) {
            for (; j < end && IsSpace(s_.text[j]); ++j) {
                // Spaces add to the width but never cause a break themselves, so they may hang
                // past the edge; BreakLines trims them.
                width += s_.advances[j];
            }
            if (placed) {
                breakAt = j;
            }
            continue;
        }
        uint32_t k = j + 1;
        float w = s_.advances[j];
        // A cluster is measured and moved as a whole, so a break cannot split a ligature or part a
        // mark from its letter when they share one.
        for (; k < end && s_.clusterStarts[k] == 0 && !IsSpace(s_.text[k]); ++k) {
            w += s_.advances[k];
        }
        // Requiring something placed gives each line at least one cluster, even one wider than the
        // box. Without it `next` could equal `start` and BreakLines would never finish.
        if (placed && width + w > limit) {
            // Breaks after the last spaces if there were any, otherwise inside the word. In a box
            // 100 wide, words of 60 and 40 with a space of 5 need 105, so the second word moves
            // down; an unbroken word of 30-wide letters breaks before its fourth.
            next = breakAt > start ? breakAt : j;
            return next;
        }
        width += w;
        placed = true;
        j = k;
    }
    return end;
}

void Pass::BreakLines(uint32_t begin, uint32_t end, float ascender, float lineHeight) {
    uint32_t start = begin;
    while (true) {
        uint32_t next = end;
        uint32_t contentEnd = LineEnd(start, end, next);
        while (contentEnd > start && IsSpace(s_.text[contentEnd - 1])) {
            --contentEnd;
        }
        // The line count runs on across paragraphs, which stacks them. The third line, at height
        // 18.4 and ascender 14.5, gives 36.8 + 14.5 = 51.3, rounded to 51 so glyphs sit on whole
        // pixels.
        const float baseline =
            std::round(static_cast<float>(s_.lines.size()) * lineHeight + ascender);
        // Emitted even when nothing is left after trimming, so blank lines keep their height.
        EmitLine(start, contentEnd, baseline);
        if (next >= end) {
            return;
        }
        start = next;
    }
}

void Pass::EmitLine(uint32_t begin, uint32_t end, float baseline) {
    s_.segments.clear();
    uint8_t highest = 0;
    uint8_t lowestOdd = 0xFF;
    // Skips runs that end before this line. A run that continues onto the next line is kept, since
    // its end lies beyond this line's start.
    while (runCursor_ < s_.runs.size() && s_.runs[runCursor_].end <= begin) {
        ++runCursor_;
    }
    for (uint32_t r = runCursor_; r < s_.runs.size() && s_.runs[r].begin < end; ++r) {
        const Run& run = s_.runs[r];
        const uint32_t b = std::max(run.begin, begin);
        const uint32_t e = std::min(run.end, end);
        // The run is clipped to the line: a run of 0 to 10 on a line of 6 to 12 gives the segment
        // 6 to 10.
        s_.segments.push_back({r, b, e, run.level});
        highest = std::max(highest, run.level);
        if ((run.level & 1) != 0) {
            lowestOdd = std::min(lowestOdd, run.level);
        }
    }
    // From the highest level down to the lowest odd one, each stretch at that level or above
    // turns around; a segment's glyphs are already in visual order.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (size_t i = 0; i < s_.segments.size();) {
            if (s_.segments[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < s_.segments.size() && s_.segments[j].level >= level) {
                ++j;
            }
            std::reverse(s_.segments.begin() + static_cast<std::ptrdiff_t>(i),
                         s_.segments.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    Line line;
    line.firstQuad = static_cast<uint32_t>(quads_.size());
    float pen = 0.0f;
    for (const Segment& segment : s_.segments) {
        EmitSegment(segment, baseline, pen);
    }
    line.quadCount = static_cast<uint32_t>(quads_.size()) - line.firstQuad;
    line.width = pen;
    s_.lines.push_back(line);
}

void Pass::EmitSegment(const Segment& segment, float baseline, float& pen) {
    const Run& run = s_.runs[segment.run];
    const auto first = s_.glyphs.begin() + run.glyphBegin;
    const auto last = s_.glyphs.begin() + run.glyphEnd;
    // Clusters rise along a left-to-right run and fall along a right-to-left one, so the
    // segment's glyphs are one stretch of the run's.
    const bool rightToLeft = (run.level & 1) != 0;
    // The binary searches rely on that order. For right-to-left clusters 9 8 7 6 and a segment of
    // 7 up to 9, the first search skips 9 and the second stops before 6, leaving 8 and 7.
    const auto from = std::partition_point(first, last, [&](const ShapedGlyph& g) {
        return rightToLeft ? g.cluster >= segment.end : g.cluster < segment.begin;
    });
    const auto to = std::partition_point(from, last, [&](const ShapedGlyph& g) {
        return rightToLeft ? g.cluster >= segment.begin : g.cluster < segment.end;
    });
    GlyphAtlas& atlas = GlyphAtlas::Get();
    for (auto it = from; it != to; ++it) {
        const ShapedGlyph& glyph = *it;
        const AtlasGlyph& image = atlas.Find(backend_, run.face, glyph.glyph, size_);
        // Glyphs without an image, such as a space, add no quad but still move the pen.
        if (image.width > 0.0f) {
            GlyphQuad quad;
            // Only the drawn position is rounded; the pen keeps its fraction so errors do not pile
            // up. After three advances of 7.4 the pen is at 22.2 and draws at 22, where rounding
            // each advance would give 21.
            quad.rect = {std::round(pen + glyph.xOffset) + image.left,
                         baseline - std::round(glyph.yOffset) - image.top, image.width,
                         image.height};
            quad.uv = image.uv;
            // The colour comes from the cluster's first character, so a ligature across a tag
            // boundary has one colour.
            quad.color = s_.palette[s_.colorOf[glyph.cluster]];
            quad.page = image.page;
            quads_.push_back(quad);
        }
        pen += glyph.advance;
    }
}

Vector2 Pass::Align(float lineHeight) {
    float widest = 0.0f;
    for (const Line& line : s_.lines) {
        widest = std::max(widest, line.width);
    }
    const float height = static_cast<float>(s_.lines.size()) * lineHeight;
    // Without a box width, lines align against the widest of them.
    const float width = box_.x > 0.0f ? box_.x : widest;
    float y = 0.0f;
    if (box_.y > 0.0f && style_.alignV == TextAlignV::Middle) {
        // Text taller than the box gives a negative offset and overflows evenly at both ends: a
        // height of 50 in a box of 20 starts at -15.
        y = std::round((box_.y - height) * 0.5f);
    } else if (box_.y > 0.0f && style_.alignV == TextAlignV::Bottom) {
        y = std::round(box_.y - height);
    }
    for (const Line& line : s_.lines) {
        float x = 0.0f;
        if (style_.alignH == TextAlignH::Centre) {
            x = std::round((width - line.width) * 0.5f);
        } else if (style_.alignH == TextAlignH::Right) {
            x = std::round(width - line.width);
        }
        for (uint32_t q = line.firstQuad; q < line.firstQuad + line.quadCount; ++q) {
            quads_[q].rect.x += x;
            quads_[q].rect.y += y;
        }
    }
    // The extent is that of the text itself, whatever the box, with trailing spaces of lines left
    // out.
    return {widest, height};
}

float CheckedSize(float size) {
    // NaN fails both comparisons here and the one below, so it ends up as the minimum size.
    if (size >= kMinSize && size <= GlyphAtlas::kMaxSize) {
        return size;
    }
    const float used = size > GlyphAtlas::kMaxSize ? GlyphAtlas::kMaxSize : kMinSize;
    Log::Warning("Text size " + NumberText::FormatFloat(size) + " is outside " +
                 NumberText::FormatFloat(kMinSize) + " to " +
                 NumberText::FormatFloat(GlyphAtlas::kMaxSize) + " pixels; drawn at " +
                 NumberText::FormatFloat(used) + ".");
    return used;
}

// Cut at a character's first byte, so the text does not end in a broken sequence.
std::string_view Bounded(std::string_view utf8) {
    if (utf8.size() <= TextLayout::kMaxBytes) {
        return utf8;
    }
    size_t end = TextLayout::kMaxBytes;
    // Bytes of the form 10xxxxxx continue a character. If the limit falls on the second byte of
    // one, `end` steps back once to its first byte and the whole character is left out.
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) {
        --end;
    }
    Log::Warning("A text of " + std::to_string(utf8.size()) + " bytes is laid out up to its " +
                 std::to_string(TextLayout::kMaxBytes) + "th byte only.");
    return utf8.substr(0, end);
}

}  // namespace

bool TextLayout::Layout(std::string_view utf8, const TextStyle& style, Vector2 box) {
    // A failure is remembered like a success, so the error is logged once and not again until an
    // input changes.
    if (laidOut_ && utf8 == text_ && SameInput(style, style_) && SameFloat(box.x, box_.x) &&
        SameFloat(box.y, box_.y)) {
        return ok_;
    }
    text_.assign(utf8);
    style_ = style;
    box_ = box;
    laidOut_ = true;
    ++version_;
    // Cleared before the font check, so a failed layout draws nothing instead of the previous
    // text.
    quads_.clear();
    extent_ = {};
    lineHeight_ = 0.0f;

    FontLibrary& fonts = FontLibrary::Get();
    const FontFaceId primary = fonts.Face(style.font);
    FontBackend* backend = fonts.Backend();
    if (primary < 0 || backend == nullptr) {
        Log::Error("Text cannot be drawn: " + fonts.Problem());
        ok_ = false;
        return false;
    }
    const float size = CheckedSize(style.size);
    const float spacing = std::isfinite(style.lineSpacing) ? style.lineSpacing : 1.0f;
    const FontMetrics metrics = backend->Metrics(primary, size);
    // A negative spacing collapses the lines onto one another instead of stacking them upwards.
    lineHeight_ = std::max(0.0f, metrics.lineHeight * spacing);
    // A box side that is not finite becomes 0, which the pass treats as unbounded. `box_` keeps
    // the value as given, since the next call is compared with it.
    const Vector2 sane{std::isfinite(box.x) ? box.x : 0.0f, std::isfinite(box.y) ? box.y : 0.0f};

    Pass pass(Shared(), *backend, style, size, sane, quads_);
    pass.Decode(Bounded(utf8));
    pass.ChooseFaces(primary, fonts.DefaultFace());
    pass.LayOutParagraphs(metrics, lineHeight_);
    extent_ = pass.Align(lineHeight_);
    ok_ = true;
    return true;
}

void TextLayout::AppendTo(UiDrawList& list, Vector2 origin, const Color& tint,
                          const Rect& clip) const {
    // Origin, tint and clip are applied to copies, so moving or fading a text needs no new layout.
    for (const GlyphQuad& glyph : quads_) {
        UiQuad quad;
        quad.rect = {glyph.rect.x + origin.x, glyph.rect.y + origin.y, glyph.rect.width,
                     glyph.rect.height};
        quad.uv = glyph.uv;
        quad.color = glyph.color * tint;
        quad.texture = glyph.page;
        quad.clip = clip;
        list.Add(quad);
    }
}

}  // namespace Engine
