#pragma once
// Text laid out into glyph quads: shaped (kerning, ligatures, right-to-left runs), wrapped and
// aligned in a box, coloured by rich-text tags, drawn from a shared glyph atlas.
//
// Laying out the same text, style and box again returns at once and allocates nothing.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiTextures.h"

// How text is laid out:
// - Paragraphs end at "\n" ("\r" is dropped, a tab reads as a space, other control characters
//   are left out); texts longer than TextLayout::kMaxBytes are cut there.
// - A paragraph's direction comes from its first strong character. Right-to-left runs (Hebrew,
//   Arabic) are shaped and placed right to left, numbers and Latin words inside them left to
//   right; see engine/ui/detail/BidiLevels.h for what the reordering covers.
// - Lines break at spaces, or inside a word longer than the line, never inside a cluster
//   (a ligature, a letter and its marks). Spaces at a line's end take no room. A box width of
//   0 or less does not wrap.
// - Alignment moves each line inside the box's width (or, for a box width of 0 or less, inside
//   the widest line) and the block of lines inside the box's height.
// - Glyphs are shaped with the style's font; characters that font lacks come from the default
//   font.

namespace Engine {

enum class TextAlignH : int32_t { Left = 0, Centre = 1, Right = 2 };
enum class TextAlignV : int32_t { Top = 0, Middle = 1, Bottom = 2 };

struct TextStyle {
    /// A font file under the content folder's `fonts/` ("Chalk.ttf"); empty: the default font.
    /// Glyphs a font lacks come from the default font.
    std::string font;
    /// Pixels per em.
    float size = 16.0f;
    Color color = Color::White();
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    /// Breaks lines at the box's width (at spaces, or inside a word longer than the line).
    bool wrap = true;
    /// "<color=#rrggbb>…</color>" (and "#rrggbbaa") change the colour of what they enclose.
    bool richText = true;
    /// Multiplies the font's line height.
    float lineSpacing = 1.0f;

    bool operator==(const TextStyle&) const = default;
};

/// One glyph to draw: its rectangle in the box (pixels, origin at the box's top-left, y down) and
/// its place on an atlas page.
struct GlyphQuad {
    Rect rect;
    Rect uv;
    Color color;
    UiTextureId page = kUiWhiteTexture;
};

class UiDrawList;

class TextLayout {
public:
    static constexpr size_t kMaxBytes = 100000;

    /// Lays `utf8` out in a box of `box` pixels. False, with one logged error, when no font can
    /// be loaded (then there are no quads). Invalid UTF-8 is drawn as U+FFFD.
    bool Layout(std::string_view utf8, const TextStyle& style, Vector2 box);

    std::span<const GlyphQuad> Quads() const { return quads_; }
    /// The laid-out text's extent (its widest line, its lines' height).
    Vector2 Extent() const { return extent_; }
    /// Changes whenever the quads change.
    uint64_t Version() const { return version_; }
    /// The height of one line: the font's line height times the style's line spacing.
    float LineHeight() const { return lineHeight_; }

    /// Adds the quads to `list` with the box's top-left corner at `origin`, their colours
    /// multiplied by `tint`, cut to `clip` (a negative width: no clipping).
    void AppendTo(UiDrawList& list, Vector2 origin, const Color& tint = Color::White(),
                  const Rect& clip = {0.0f, 0.0f, -1.0f, -1.0f}) const;

private:
    std::string text_;
    TextStyle style_;
    Vector2 box_;
    bool laidOut_ = false;
    bool ok_ = false;
    std::vector<GlyphQuad> quads_;
    Vector2 extent_;
    float lineHeight_ = 0.0f;
    uint64_t version_ = 0;
};

}  // namespace Engine
