#pragma once
// Font files, glyph images and shaping, as the text layout needs them. A backend implements it
// (FreeType and HarfBuzz in engine/backends/text/), registered in the backend table; the text
// layout reaches it through FontLibrary.
//
// Sizes are pixels per em; positions are pixels, x to the right and y up from the baseline.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

/// A face opened by a backend; negative for none.
using FontFaceId = int32_t;

struct FontMetrics {
    /// Above the baseline, positive.
    float ascender = 0.0f;
    /// Below the baseline, negative.
    float descender = 0.0f;
    /// From one baseline to the next.
    float lineHeight = 0.0f;
};

/// A glyph's image: 8-bit coverage, rows top to bottom.
struct GlyphBitmap {
    int32_t width = 0;
    int32_t height = 0;
    /// From the pen position to the image's left edge.
    int32_t left = 0;
    /// From the baseline up to the image's top edge.
    int32_t top = 0;
    std::vector<uint8_t> coverage;
};

/// One glyph of a shaped run, in visual order (left to right on the line).
struct ShapedGlyph {
    uint32_t glyph = 0;
    /// The index, in the text given to Shape, of the first character the glyph stands for.
    uint32_t cluster = 0;
    float advance = 0.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
};

class FontBackend {
public:
    virtual ~FontBackend() = default;

    /// Opens the first face of a font file; a negative id, with the reason in `error`, when the
    /// file cannot be read or is not a scalable font.
    virtual FontFaceId Open(const std::string& path, std::string& error) = 0;
    virtual FontMetrics Metrics(FontFaceId face, float size) = 0;
    /// The face's glyph for `codepoint`; 0 when the face lacks it.
    virtual uint32_t GlyphIndex(FontFaceId face, char32_t codepoint) = 0;
    /// Draws a glyph into `out` (its memory reused). False when it cannot; a glyph with no
    /// image (a space) is true with a 0x0 bitmap.
    virtual bool Render(FontFaceId face, uint32_t glyph, float size, GlyphBitmap& out) = 0;
    /// Shapes `text[begin, end)`, reading the characters around it as context (so letters join
    /// across the run's edges), and appends its glyphs to `out` in visual order: a
    /// right-to-left run comes out with its last character's glyph first.
    virtual void Shape(FontFaceId face, float size, std::span<const char32_t> text, uint32_t begin,
                       uint32_t end, bool rightToLeft, std::vector<ShapedGlyph>& out) = 0;
};

}  // namespace Engine
