/*
 * Turns a face, glyph and size into a rectangle of an atlas page, rendering on the first request
 * and answering later ones from glyphs_. Find rounds the size, has the backend draw into the
 * reused bitmap_, asks Place for room and copies the coverage into the page's alpha. Place fills
 * the last page shelf by shelf and calls AddPage when nothing fits. Entries are never removed, so
 * the references Find returns stay valid as the map grows.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// Empty pixels between glyphs, so filtering never bleeds a neighbour in.
constexpr int32_t kPadding = 1;
// A block of opaque white in each page's corner: plain quads drawn from its middle (where
// filtering sees white only) share a draw call with the page's glyphs.
constexpr int32_t kWhiteBlock = 4;

// The size takes the low 16 bits, the glyph the 24 above bit 16, and the face the top 16. The
// largest size, 512 * 64 = 32768, still fits its field. Face 1, glyph 36 at 16 pixels (1024 in
// 64ths) gives 0x0001000000240400.
uint64_t Key(FontFaceId face, uint32_t glyph, uint32_t fixedSize) {
    return (static_cast<uint64_t>(static_cast<uint16_t>(face)) << 48) |
           (static_cast<uint64_t>(glyph & 0xFFFFFFu) << 16) | fixedSize;
}

}  // namespace

GlyphAtlas& GlyphAtlas::Get() {
    static GlyphAtlas atlas;
    return atlas;
}

const AtlasGlyph& GlyphAtlas::Find(FontBackend& backend, FontFaceId face, uint32_t glyph,
                                   float size) {
    const float clamped = std::clamp(size, 1.0f / 64.0f, kMaxSize);
    // Nearby sizes share one image: 12.3 * 64 = 787.2 rounds to 787, and the glyph is rendered at
    // 787 / 64 = 12.296875. The lower clamp keeps the result at 1 or more.
    const auto fixedSize = static_cast<uint32_t>(std::lround(clamped * 64.0f));
    const uint64_t key = Key(face, glyph, fixedSize);
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) {
        return found->second;
    }
    // The entry goes in before rendering, so a glyph that fails or has no image stays a 0x0 entry
    // and is not rendered again.
    AtlasGlyph& entry = glyphs_[key];
    const float renderSize = static_cast<float>(fixedSize) / 64.0f;
    if (!backend.Render(face, glyph, renderSize, bitmap_) || bitmap_.width == 0) {
        return entry;
    }
    UiTextureId page = kUiWhiteTexture;
    int32_t x = 0;
    int32_t y = 0;
    if (!Place(bitmap_.width, bitmap_.height, page, x, y)) {
        return entry;
    }
    Image* pixels = UiTextures::Edit(page);
    if (pixels == nullptr) {
        return entry;
    }
    for (int32_t row = 0; row < bitmap_.height; ++row) {
        const uint8_t* source = bitmap_.coverage.data() + static_cast<size_t>(row) * bitmap_.width;
        uint8_t* target = pixels->rgba.data() +
                          (static_cast<size_t>(y + row) * kPageSize + static_cast<size_t>(x)) * 4;
        for (int32_t column = 0; column < bitmap_.width; ++column) {
            // Only alpha is written; the colour stays the white that AddPage filled in.
            target[column * 4 + 3] = source[column];
        }
    }
    // Texture coordinates are fractions of the page: a glyph 16 pixels wide at x = 512 gets 0.5
    // and 0.015625.
    constexpr float kInverse = 1.0f / static_cast<float>(kPageSize);
    entry.page = page;
    entry.uv = {static_cast<float>(x) * kInverse, static_cast<float>(y) * kInverse,
                static_cast<float>(bitmap_.width) * kInverse,
                static_cast<float>(bitmap_.height) * kInverse};
    entry.left = static_cast<float>(bitmap_.left);
    entry.top = static_cast<float>(bitmap_.top);
    entry.width = static_cast<float>(bitmap_.width);
    entry.height = static_cast<float>(bitmap_.height);
    ++version_;
    return entry;
}

bool GlyphAtlas::Place(int32_t width, int32_t height, UiTextureId& page, int32_t& x, int32_t& y) {
    const int32_t w = width + kPadding;
    const int32_t h = height + kPadding;
    if (w > kPageSize || h > kPageSize) {
        Log::Warning("A glyph of " + std::to_string(width) + "x" + std::to_string(height) +
                     " pixels is larger than a glyph atlas page; it is not drawn.");
        return false;
    }
    // The first pass tries the current last page, the second the page just added. Adding a page
    // only between the two keeps one glyph from adding several.
    for (int pass = 0; pass < 2; ++pass) {
        if (!pages_.empty()) {
            // The lowest shelf it fits, so short glyphs do not waste a tall shelf's height.
            Shelf* best = nullptr;
            for (Shelf& shelf : shelves_) {
                if (h <= shelf.height && shelf.x + w <= kPageSize &&
                    (best == nullptr || shelf.height < best->height)) {
                    best = &shelf;
                }
            }
            const int32_t nextY = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
            // A new shelf is opened only when no existing one fits, directly below the last and
            // exactly as high as the glyph needs. On a fresh page a 7x9 glyph needs 8x10 with
            // padding: it opens a shelf at y = 5, and the next would start at y = 15.
            if (best == nullptr && nextY + h <= kPageSize) {
                shelves_.push_back({nextY, h, 0});
                best = &shelves_.back();
            }
            if (best != nullptr) {
                page = pages_.back();
                x = best->x;
                y = best->y;
                best->x += w;
                return true;
            }
        }
        if (pass == 0 && !AddPage()) {
            return false;
        }
    }
    return false;
}

bool GlyphAtlas::AddPage() {
    if (static_cast<int32_t>(pages_.size()) >= kMaxPages) {
        if (!warnedFull_) {
            warnedFull_ = true;
            Log::Warning("The glyph atlas is full (" + std::to_string(kMaxPages) +
                         " pages); glyphs not drawn before are left out.");
        }
        return false;
    }
    // White with no coverage, so filtering at a glyph's edge fades it rather than darkening it.
    Image page;
    page.Resize(kPageSize, kPageSize, 255, 255, 255, 0);
    for (int32_t y = 0; y < kWhiteBlock; ++y) {
        for (int32_t x = 0; x < kWhiteBlock; ++x) {
            page.rgba[(static_cast<size_t>(y) * kPageSize + static_cast<size_t>(x)) * 4 + 3] = 255;
        }
    }
    const UiTextureId id = UiTextures::Create(page);
    // 2 / 1024 is the point where the block's four middle pixels meet, so bilinear filtering there
    // mixes white with white.
    constexpr float kMiddle = static_cast<float>(kWhiteBlock / 2) / static_cast<float>(kPageSize);
    UiTextures::MarkWhiteTexel(id, {kMiddle, kMiddle});
    pages_.push_back(id);
    // Drops the previous page's shelves. The first shelf starts at x = 5, past the white block and
    // its padding, so glyphs up to 4 pixels high can share its row without overwriting it.
    shelves_.assign(1, Shelf{0, kWhiteBlock + kPadding, kWhiteBlock + kPadding});
    return true;
}

}  // namespace Engine
