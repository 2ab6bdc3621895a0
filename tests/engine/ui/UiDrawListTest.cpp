// The frame's UI quads: canvas runs, and the draw calls they batch into.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTextures.h"

namespace {

using Engine::UiBatch;
using Engine::UiDrawList;
using Engine::UiQuad;

UiQuad WithTexture(Engine::UiTextureId texture) {
    UiQuad quad;
    quad.texture = texture;
    return quad;
}

TEST(UiDrawListTest, QuadsBelongToTheCanvasBegunBeforeThemAndEmptyCanvasesLeaveNoRun) {
    UiDrawList list;
    const Engine::Matrix4 plane = Engine::Matrix4::Translation({1, 2, 3});
    list.Add(UiQuad{});  // before any canvas: a screen canvas of its own
    list.BeginCanvas();
    list.BeginCanvas(&plane);  // the canvas before drew nothing
    list.Add(UiQuad{});
    list.Add(UiQuad{});
    list.BeginCanvas();

    ASSERT_EQ(3u, list.Quads().size());
    ASSERT_EQ(3u, list.Runs().size());
    EXPECT_EQ(nullptr, list.Runs()[0].world);
    EXPECT_EQ(1u, list.Runs()[0].quadCount);
    EXPECT_EQ(&plane, list.Runs()[1].world);
    EXPECT_EQ(1u, list.Runs()[1].firstQuad);
    EXPECT_EQ(2u, list.Runs()[1].quadCount);
    EXPECT_EQ(0u, list.Runs()[2].quadCount);

    const UiQuad* storage = list.Quads().data();
    list.Clear();
    EXPECT_TRUE(list.Quads().empty());
    EXPECT_TRUE(list.Runs().empty());
    list.Add(UiQuad{});
    EXPECT_EQ(storage, list.Quads().data());  // the memory stays for the next frame
}

TEST(UiDrawListTest, ConsecutiveQuadsOfOneCanvasAndTextureShareADrawCall) {
    // A page with a white spot (as glyph atlas pages have) draws plain quads in its own calls.
    Engine::Image pixels;
    pixels.Resize(4, 4, 255, 255, 255, 255);
    const Engine::UiTextureId page = Engine::UiTextures::Create(pixels);
    Engine::UiTextures::MarkWhiteTexel(page, {0.5f, 0.5f});
    const Engine::UiTextureId w = Engine::kUiWhiteTexture;
    // A texture of its own: an id named by number could be a glyph page an earlier test made.
    const Engine::UiTextureId t = Engine::UiTextures::Create(pixels);
    struct Case {
        const char* name;
        std::vector<std::vector<Engine::UiTextureId>> canvases;
        std::vector<UiBatch> batches;  // run, first quad, count, texture
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"one texture", {{0, 0, 0}}, {{0, 0, 3, 0}}},
        {"texture changes", {{0, t, t, 0}}, {{0, 0, 1, 0}, {0, 1, 2, t}, {0, 3, 1, 0}}},
        {"canvases split", {{t, t}, {t}}, {{0, 0, 2, t}, {1, 2, 1, t}}},
        {"plain quads join a page", {{w, page, w, page, w}}, {{0, 0, 5, page}}},
        {"but no other texture", {{w, page, t, w}}, {{0, 0, 2, page}, {0, 2, 1, t}, {0, 3, 1, w}}},
    };
    UiDrawList list;
    std::vector<UiBatch> batches;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.Clear();
        for (const auto& canvas : c.canvases) {
            list.BeginCanvas();
            for (Engine::UiTextureId texture : canvas) {
                list.Add(WithTexture(texture));
            }
        }
        list.Batches(batches);
        ASSERT_EQ(c.batches.size(), batches.size());
        for (size_t i = 0; i < batches.size(); ++i) {
            EXPECT_EQ(c.batches[i].run, batches[i].run);
            EXPECT_EQ(c.batches[i].firstQuad, batches[i].firstQuad);
            EXPECT_EQ(c.batches[i].quadCount, batches[i].quadCount);
            EXPECT_EQ(c.batches[i].texture, batches[i].texture);
        }
    }
    Engine::UiTextures::Update(page, pixels);  // new pixels: the spot is forgotten
    list.Clear();
    list.Add(WithTexture(page));
    list.Add(WithTexture(w));
    list.Batches(batches);
    EXPECT_EQ(2u, batches.size());
    Engine::UiTextures::Release(page);
    Engine::UiTextures::Release(t);
}

}  // namespace
