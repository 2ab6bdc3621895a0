/*
 * Shapes text with HarfBuzz and draws glyphs with FreeType, both reading the same font file. Open
 * loads a face into each library and returns its index in faces_, the id by which the other
 * methods find it again through Find; an unknown id gives an empty result, not an error. The glyph
 * numbers that Shape produces are the ones Render takes. Calls change shared state (the one
 * shaping buffer, each face's FreeType size and HarfBuzz scale), and nothing here locks it, so
 * calls must not overlap.
 */
#include "engine/backends/text/FreeTypeFontBackend.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cmath>
#include <cstring>

namespace Engine {
namespace {

// FreeType and HarfBuzz count in 26.6 fixed point.
constexpr float kFixed = 64.0f;

// Rounds to the nearest 1/64: 12.5 becomes 800.
FT_F26Dot6 ToFixed(float size) {
    return static_cast<FT_F26Dot6>(std::lround(size * kFixed));
}

}  // namespace

struct FreeTypeFontBackend::Libraries {
    FT_Library freetype = nullptr;
    // One buffer serves every shaping call; clearing it keeps its memory.
    hb_buffer_t* buffer = nullptr;
};

// One open font, held once per library: `ft` gives metrics, glyph lookup and bitmaps, `hbFont`
// does the shaping.
struct FreeTypeFontBackend::Face {
    FT_Face ft = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* hbFont = nullptr;
    // FreeType renders at one size at a time; changing it is not free.
    FT_F26Dot6 renderSize = 0;

    // Also runs for a face that Open gave up on halfway. HarfBuzz's destroy functions accept null,
    // so only `ft` is tested.
    ~Face() {
        hb_font_destroy(hbFont);
        hb_face_destroy(hbFace);
        hb_blob_destroy(blob);
        if (ft != nullptr) {
            FT_Done_Face(ft);
        }
    }
};

FreeTypeFontBackend::FreeTypeFontBackend() : libraries_(std::make_unique<Libraries>()) {
    if (FT_Init_FreeType(&libraries_->freetype) != 0) {
        // A constructor has no error to return, so the null is kept and Open reports it. No face
        // can then be added, and Find returns null for every id.
        libraries_->freetype = nullptr;
    }
    libraries_->buffer = hb_buffer_create();
}

FreeTypeFontBackend::~FreeTypeFontBackend() {
    // Faces go first: FT_Done_FreeType also frees the faces of its library, and a later
    // FT_Done_Face would touch freed memory.
    faces_.clear();
    hb_buffer_destroy(libraries_->buffer);
    if (libraries_->freetype != nullptr) {
        FT_Done_FreeType(libraries_->freetype);
    }
}

FreeTypeFontBackend::Face* FreeTypeFontBackend::Find(FontFaceId face) {
    if (face < 0 || static_cast<size_t>(face) >= faces_.size()) {
        return nullptr;
    }
    return faces_[static_cast<size_t>(face)].get();
}

FontFaceId FreeTypeFontBackend::Open(const std::string& path, std::string& error) {
    if (libraries_->freetype == nullptr) {
        error = "FreeType could not start";
        return -1;
    }
    auto face = std::make_unique<Face>();
    if (const FT_Error e = FT_New_Face(libraries_->freetype, path.c_str(), 0, &face->ft); e != 0) {
        face->ft = nullptr;
        error = "not a font file FreeType can read (FreeType error " + std::to_string(e) + ")";
        return -1;
    }
    // Metrics divides by units_per_EM, and sizes are set freely, so fonts made only of fixed
    // bitmaps are refused here.
    if (!FT_IS_SCALABLE(face->ft) || face->ft->units_per_EM == 0) {
        error = "not a scalable (outline) font";
        return -1;
    }
    face->blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (face->blob == nullptr) {
        error = "HarfBuzz could not read the file";
        return -1;
    }
    // Index 0 matches the one given to FT_New_Face, so in a font collection both libraries read
    // the same face and agree on glyph numbers.
    face->hbFace = hb_face_create(face->blob, 0);
    face->hbFont = hb_font_create(face->hbFace);
    faces_.push_back(std::move(face));
    // The id is the position in faces_, so entries must keep their places while ids are in use.
    return static_cast<FontFaceId>(faces_.size() - 1);
}

FontMetrics FreeTypeFontBackend::Metrics(FontFaceId id, float size) {
    const Face* face = Find(id);
    if (face == nullptr) {
        return {};
    }
    // Font units to pixels: with 1000 units per em and size 20 the scale is 0.02, so an ascender
    // of 800 gives 16 and a descender of -200 gives -4. If the font has no line height, 16 - (-4)
    // = 20 is used.
    const float scale = size / static_cast<float>(face->ft->units_per_EM);
    FontMetrics metrics;
    metrics.ascender = static_cast<float>(face->ft->ascender) * scale;
    metrics.descender = static_cast<float>(face->ft->descender) * scale;
    metrics.lineHeight = static_cast<float>(face->ft->height) * scale;
    if (metrics.lineHeight <= 0.0f) {
        metrics.lineHeight = metrics.ascender - metrics.descender;
    }
    return metrics;
}

uint32_t FreeTypeFontBackend::GlyphIndex(FontFaceId id, char32_t codepoint) {
    const Face* face = Find(id);
    // 0 is the font's "missing glyph", so an unknown face and a character the font lacks look the
    // same.
    return face != nullptr ? FT_Get_Char_Index(face->ft, codepoint) : 0;
}

bool FreeTypeFontBackend::Render(FontFaceId id, uint32_t glyph, float size, GlyphBitmap& out) {
    Face* face = Find(id);
    out.width = out.height = out.left = out.top = 0;
    out.coverage.clear();
    if (face == nullptr) {
        return false;
    }
    const FT_F26Dot6 fixedSize = ToFixed(size);
    if (face->renderSize != fixedSize) {
        // A width of 0 means the same as the height, and at 72 dpi a point is a pixel, so `size`
        // is pixels per em. The size is recorded only after success, so a failed one is tried
        // again next time.
        if (FT_Set_Char_Size(face->ft, 0, fixedSize, 72, 72) != 0) {
            return false;
        }
        face->renderSize = fixedSize;
    }
    // Light hinting moves outlines only vertically, so the advances HarfBuzz gives still fit.
    if (FT_Load_Glyph(face->ft, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
        return false;
    }
    const FT_GlyphSlot slot = face->ft->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.width == 0 || bitmap.rows == 0) {
        // A glyph without ink, such as a space, is a success with an empty bitmap.
        return true;
    }
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
        return true;  // colour bitmaps (emoji) are left undrawn
    }
    out.width = static_cast<int32_t>(bitmap.width);
    out.height = static_cast<int32_t>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    for (int32_t row = 0; row < out.height; ++row) {
        // A negative pitch means the rows are stored bottom-up.
        const uint8_t* source = bitmap.pitch >= 0
                                    ? bitmap.buffer + row * bitmap.pitch
                                    : bitmap.buffer + (out.height - 1 - row) * -bitmap.pitch;
        uint8_t* target = out.coverage.data() + static_cast<size_t>(row) * out.width;
        if (!mono) {
            // Rows are copied one by one because FreeType may pad them: the pitch can be larger
            // than the width, while `coverage` is packed.
            std::memcpy(target, source, static_cast<size_t>(out.width));
            continue;
        }
        for (int32_t x = 0; x < out.width; ++x) {
            // Eight pixels to a byte, the leftmost in the highest bit: x = 10 tests 0x20 in byte
            // 1. Set bits become full coverage, so callers see one format.
            target[x] = (source[x / 8] & (0x80 >> (x % 8))) != 0 ? 255 : 0;
        }
    }
    return true;
}

void FreeTypeFontBackend::Shape(FontFaceId id, float size, std::span<const char32_t> text,
                                uint32_t begin, uint32_t end, bool rightToLeft,
                                std::vector<ShapedGlyph>& out) {
    Face* face = Find(id);
    // An empty or out-of-range run adds nothing and leaves `out` as it was.
    if (face == nullptr || begin >= end || end > text.size()) {
        return;
    }
    hb_buffer_t* buffer = libraries_->buffer;
    hb_buffer_clear_contents(buffer);
    static_assert(sizeof(char32_t) == sizeof(uint32_t));
    // The whole text is passed with the run marked inside it, so HarfBuzz sees the neighbouring
    // characters (joined scripts need them) and cluster values count from the start of `text`, not
    // from `begin`.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()),
                        static_cast<int>(text.size()), begin, static_cast<int>(end - begin));
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in only what is still unset, here script and language; the direction set above stays.
    hb_buffer_guess_segment_properties(buffer);
    const int scale = static_cast<int>(ToFixed(size));
    // The font keeps one scale for all callers, so it is set on every call. Size 16 gives 1024,
    // and an advance of half an em then comes back as 512, which is 8 pixels after the division
    // below.
    hb_font_set_scale(face->hbFont, scale, scale);
    hb_shape(face->hbFont, buffer, nullptr, 0);

    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned int i = 0; i < count; ++i) {
        ShapedGlyph glyph;
        glyph.glyph = infos[i].codepoint;
        glyph.cluster = infos[i].cluster;
        glyph.advance = static_cast<float>(positions[i].x_advance) / kFixed;
        glyph.xOffset = static_cast<float>(positions[i].x_offset) / kFixed;
        glyph.yOffset = static_cast<float>(positions[i].y_offset) / kFixed;
        // Glyphs are appended, so several runs can gather in one vector. A right-to-left run comes
        // out in visual order, left to right.
        out.push_back(glyph);
    }
}

}  // namespace Engine
