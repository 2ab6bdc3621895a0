// The glyph atlas: glyphs drawn into pages once, pages added as they fill, versions that tell
// the renderer what to upload. A stand-in backend draws square glyphs whose side is the glyph id.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/ui/GlyphAtlas.h"

namespace {

using Engine::AtlasGlyph;
using Engine::GlyphAtlas;

class SquareGlyphs final : public Engine::FontBackend {
public:
    int rendered = 0;

    Engine::FontFaceId Open(const std::string&, std::string&) override { return 0; }
    Engine::FontMetrics Metrics(Engine::FontFaceId, float) override { return {}; }
    uint32_t GlyphIndex(Engine::FontFaceId, char32_t c) override { return c; }
    bool Render(Engine::FontFaceId, uint32_t glyph, float, Engine::GlyphBitmap& out) override {
        ++rendered;
        out.width = out.height = static_cast<int32_t>(glyph);
        out.left = 1;
        out.top = static_cast<int32_t>(glyph);
        out.coverage.assign(static_cast<size_t>(glyph) * glyph, 200);
        return true;
    }
    void Shape(Engine::FontFaceId, float, std::span<const char32_t>, uint32_t, uint32_t, bool,
               std::vector<Engine::ShapedGlyph>&) override {}
};

// A face id no real font gets in a test run, so these glyphs are the test's own.
constexpr Engine::FontFaceId kFace = 999;

TEST(GlyphAtlasTest, GlyphsAreDrawnOnceAndPagesAreAddedAsTheyFill) {
    GlyphAtlas& atlas = GlyphAtlas::Get();
    SquareGlyphs backend;
    const AtlasGlyph& small = atlas.Find(backend, kFace, 10, 16.0f);
    ASSERT_EQ(10.0f, small.width);
    EXPECT_EQ(1.0f, small.left);
    EXPECT_EQ(10.0f, small.top);
    const Engine::Image* page = Engine::UiTextures::Pixels(small.page);
    ASSERT_NE(nullptr, page);
    const int px = static_cast<int>(small.uv.x * GlyphAtlas::kPageSize);
    const int py = static_cast<int>(small.uv.y * GlyphAtlas::kPageSize);
    EXPECT_EQ(200, page->Pixel(px + 5, py + 5)[3]);
    EXPECT_EQ(255, page->Pixel(px + 5, py + 5)[0]);

    // Asking again draws nothing and changes no version.
    const uint64_t atlasVersion = atlas.Version();
    const uint64_t pageVersion = Engine::UiTextures::Version(small.page);
    EXPECT_EQ(&small, &atlas.Find(backend, kFace, 10, 16.0f));
    EXPECT_EQ(1, backend.rendered);
    EXPECT_EQ(atlasVersion, atlas.Version());
    EXPECT_EQ(pageVersion, Engine::UiTextures::Version(small.page));

    // Another size is another glyph, and adding it makes the page newer.
    atlas.Find(backend, kFace, 10, 17.0f);
    EXPECT_GT(atlas.Version(), atlasVersion);

    // Glyphs of 500 pixels fit four to a page at most: by the fifth a page has been added.
    const size_t pages = atlas.Pages().size();
    const Engine::Rect kept = small.uv;
    const Engine::UiTextureId keptPage = small.page;
    for (uint32_t side = 500; side < 505; ++side) {
        EXPECT_EQ(static_cast<float>(side), atlas.Find(backend, kFace, side, 16.0f).width);
    }
    EXPECT_GT(atlas.Pages().size(), pages);
    const AtlasGlyph& last = atlas.Find(backend, kFace, 504, 16.0f);
    EXPECT_EQ(atlas.Pages().back(), last.page);
    EXPECT_EQ(kept, atlas.Find(backend, kFace, 10, 16.0f).uv);  // earlier glyphs stay put
    EXPECT_EQ(keptPage, atlas.Find(backend, kFace, 10, 16.0f).page);
}

TEST(GlyphAtlasTest, AGlyphLargerThanAPageIsLeftOutWithAWarning) {
    SquareGlyphs backend;
    Engine::LogCapture log;
    const AtlasGlyph& huge = GlyphAtlas::Get().Find(backend, kFace, 1100, 16.0f);
    EXPECT_EQ(0.0f, huge.width);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "A glyph of 1100x1100 pixels is larger than a glyph atlas page"));
    GlyphAtlas::Get().Find(backend, kFace, 1100, 16.0f);
    EXPECT_EQ(1u, log.Count(Engine::LogSeverity::Warning));  // remembered, not tried again
    EXPECT_EQ(1, backend.rendered);
}

}  // namespace
