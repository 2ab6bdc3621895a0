#pragma once
// Fonts through FreeType (glyph images, metrics) and HarfBuzz (shaping: kerning, ligatures,
// joining scripts, right-to-left runs). Each face is opened by both libraries from the same file.

#include <memory>
#include <vector>

#include "engine/ui/FontBackend.h"

namespace Engine {

class FreeTypeFontBackend final : public FontBackend {
public:
    FreeTypeFontBackend();
    ~FreeTypeFontBackend() override;
    FreeTypeFontBackend(const FreeTypeFontBackend&) = delete;
    FreeTypeFontBackend& operator=(const FreeTypeFontBackend&) = delete;

    FontFaceId Open(const std::string& path, std::string& error) override;
    FontMetrics Metrics(FontFaceId face, float size) override;
    uint32_t GlyphIndex(FontFaceId face, char32_t codepoint) override;
    bool Render(FontFaceId face, uint32_t glyph, float size, GlyphBitmap& out) override;
    void Shape(FontFaceId face, float size, std::span<const char32_t> text, uint32_t begin,
               uint32_t end, bool rightToLeft, std::vector<ShapedGlyph>& out) override;

private:
    struct Libraries;
    struct Face;
    Face* Find(FontFaceId face);

    std::unique_ptr<Libraries> libraries_;
    std::vector<std::unique_ptr<Face>> faces_;
};

}  // namespace Engine
