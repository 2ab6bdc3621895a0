#pragma once
// Glyph images packed into atlas pages, each page an entry of UiTextures. A glyph is drawn into
// a page the first time it is asked for and kept for the life of the process; pages are added
// as they fill, and a page's version goes up whenever it gains glyphs.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/FontBackend.h"
#include "engine/ui/UiTextures.h"

namespace Engine {

struct AtlasGlyph {
    UiTextureId page = kUiWhiteTexture;
    Rect uv;
    /// From the pen position to the image's left edge, pixels.
    float left = 0.0f;
    /// From the baseline up to the image's top edge, pixels.
    float top = 0.0f;
    /// The image's size in pixels; 0 for a glyph with nothing to draw.
    float width = 0.0f;
    float height = 0.0f;
};

class GlyphAtlas {
public:
    static constexpr int32_t kPageSize = 1024;
    /// Pages beyond this many are not made: glyphs that do not fit are left undrawn.
    static constexpr int32_t kMaxPages = 16;
    /// Sizes are kept to whole 64ths of a pixel and to this many pixels per em at most.
    static constexpr float kMaxSize = 512.0f;

    static GlyphAtlas& Get();

    /// The glyph at `size` pixels per em, drawn into a page on first use. A glyph that cannot
    /// be drawn or does not fit has a 0x0 image.
    const AtlasGlyph& Find(FontBackend& backend, FontFaceId face, uint32_t glyph, float size);

    std::span<const UiTextureId> Pages() const { return pages_; }
    /// Goes up whenever a glyph is added.
    uint64_t Version() const { return version_; }

private:
    struct Shelf {
        int32_t y = 0;
        int32_t height = 0;
        int32_t x = 0;
    };

    GlyphAtlas() = default;
    bool Place(int32_t width, int32_t height, UiTextureId& page, int32_t& x, int32_t& y);
    bool AddPage();

    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    std::vector<UiTextureId> pages_;
    // The shelves of the last page; earlier pages are full.
    std::vector<Shelf> shelves_;
    GlyphBitmap bitmap_;
    uint64_t version_ = 0;
    bool warnedFull_ = false;
};

}  // namespace Engine
