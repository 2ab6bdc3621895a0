// What canvases put in the frame's draw list: screen pixels top-down, nine-slice pieces, the
// groups' alpha, a scroll area's clip, text through the text layout, and world canvas runs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/render/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiText.h"
#include "tests/TestTempDir.h"
#include "tests/engine/ui/CanvasFixture.h"

namespace {

using Engine::Rect;
using Engine::UiDrawList;
using Engine::UiQuad;

using EngineTest::ExpectRect;

class CanvasDrawTest : public EngineTest::CanvasFixture {
protected:
    // A content folder of its own, for the textures the tests write.
    std::filesystem::path ContentRoot() const override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path root =
            VelaTest::TempRoot() / "vela-canvas-draw-tests" / info->name();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "textures");
        return root;
    }
    void WriteTexture(const std::string& name, int32_t w, int32_t h) {
        Engine::Image pixels;
        pixels.width = w;
        pixels.height = h;
        pixels.rgba.assign(static_cast<size_t>(w * h * 4), 255);
        ASSERT_TRUE(Engine::WritePng((ContentRootNow() / "textures" / name).string(), pixels));
    }
    std::filesystem::path ContentRootNow() const { return runtime->Config().contentRoot; }
    static std::span<const UiQuad> Quads() { return UiDrawList::Frame().Quads(); }
};

TEST_F(CanvasDrawTest, QuadsAreScreenPixelsFromTheTopLeftTintedByTheirGroups) {
    canvas->scaleFactor = 2.0f;
    Engine::RectTransform* panel = MakeRect("Panel", canvas, 10, 20, 50, 30);
    auto* image = panel->Owner().AddComponent<Engine::UiImage>();
    image->color = {1, 0.5f, 0, 1};
    auto* group = panel->Owner().AddComponent<Engine::CanvasGroup>();
    group->alpha = 0.5f;
    Engine::RectTransform* inner = MakeRect("Inner", panel, 0, 0, 10, 10);
    inner->Owner().AddComponent<Engine::CanvasGroup>()->alpha = 0.5f;
    inner->Owner().AddComponent<Engine::UiImage>();
    Tick();
    ASSERT_EQ(2u, Quads().size());
    // 400x300 screen, scale 2: (10, 20) up from the bottom-left is (20, 300 - 100) down.
    ExpectRect({20, 300 - 100, 100, 60}, Quads()[0].rect, "panel");
    EXPECT_FLOAT_EQ(0.5f, Quads()[0].color.a);
    EXPECT_FLOAT_EQ(0.5f, Quads()[0].color.g);
    EXPECT_FLOAT_EQ(0.25f, Quads()[1].color.a);
    ASSERT_EQ(1u, UiDrawList::Frame().Runs().size());
    EXPECT_EQ(nullptr, UiDrawList::Frame().Runs()[0].world);

    // Nothing is drawn at alpha 0, and the list is refilled, not added to, every frame.
    group->alpha = 0.0f;
    Tick();
    EXPECT_TRUE(Quads().empty());
}

TEST_F(CanvasDrawTest, ANineSliceKeepsItsCornersAndShrinksThemWhenTooSmall) {
    WriteTexture("frame.png", 16, 8);
    Engine::RectTransform* rect = MakeRect("Framed", canvas, 0, 0, 100, 40);
    auto* image = rect->Owner().AddComponent<Engine::UiImage>();
    image->texture = "textures/frame.png";
    image->imageType = Engine::ImageType::Sliced;
    image->border = {4, 2, 4, 2};  // left, bottom, right, top
    Tick();
    ASSERT_EQ(9u, Quads().size());
    ExpectRect({0, 298, 4, 2}, Quads()[0].rect, "bottom-left corner");
    ExpectRect({0, 0.75f, 0.25f, 0.25f}, Quads()[0].uv, "bottom-left corner's texels");
    ExpectRect({4, 262, 92, 36}, Quads()[4].rect, "middle");
    ExpectRect({0.25f, 0.25f, 0.5f, 0.5f}, Quads()[4].uv, "middle's texels");
    ExpectRect({96, 260, 4, 2}, Quads()[8].rect, "top-right corner");
    EXPECT_NE(Engine::kUiWhiteTexture, Quads()[0].texture);

    // Smaller than its borders: the corners shrink alike and meet; the rest is empty.
    rect->sizeDelta = {6, 2};
    Tick();
    ASSERT_EQ(4u, Quads().size());
    ExpectRect({0, 299, 3, 1}, Quads()[0].rect, "shrunk corner");

    // A bar filled part way shows that part of its texture.
    image->imageType = Engine::ImageType::Filled;
    image->fillAmount = 0.25f;
    rect->sizeDelta = {100, 40};
    Tick();
    ASSERT_EQ(1u, Quads().size());
    ExpectRect({0, 260, 25, 40}, Quads()[0].rect, "a quarter filled");
    ExpectRect({0, 0, 0.25f, 1}, Quads()[0].uv, "a quarter of the texture");
}

TEST_F(CanvasDrawTest, AScrollAreaClipsItsContentAndTextFillsItsBox) {
    Engine::RectTransform* view = MakeRect("View", canvas, 50, 50, 100, 100);
    view->Owner().AddComponent<Engine::ScrollArea>();
    Engine::RectTransform* label = MakeRect("Label", view, 0, 0, 100, 300);
    auto* text = label->Owner().AddComponent<Engine::UiText>();
    text->text = "Hello";
    text->fontSize = 20;
    Tick();
    ASSERT_EQ(5u, Quads().size());
    for (const UiQuad& quad : Quads()) {
        ExpectRect({50, 150, 100, 100}, quad.clip, "clipped to the view");
        // Top-left aligned in a box whose top is 300 - 350 = -50 from the screen's top.
        EXPECT_GE(quad.rect.x, 50.0f);
        EXPECT_GE(quad.rect.y, -50.0f);
        EXPECT_LT(quad.rect.y, -50.0f + 30.0f);
    }
    // Laying out the same text again changes nothing.
    const uint64_t version = text->Layout().Version();
    Tick();
    EXPECT_EQ(version, text->Layout().Version());
}

TEST_F(CanvasDrawTest, ARawImageDrawsItsPartOfAFileOrARunTimeTexture) {
    WriteTexture("photo.png", 4, 4);
    Engine::RectTransform* rect = MakeRect("Photo", canvas, 0, 0, 10, 10);
    auto* raw = rect->Owner().AddComponent<Engine::RawImage>();
    raw->uvRect = {0.5f, 0, 0.5f, 1};
    raw->textureId = 1234;  // used only without a file
    Tick();
    ASSERT_EQ(1u, Quads().size());
    EXPECT_EQ(1234u, Quads()[0].texture);
    ExpectRect({0.5f, 0, 0.5f, 1}, Quads()[0].uv, "its half");
    raw->texture = "textures/photo.png";
    Tick();
    EXPECT_NE(1234u, Quads()[0].texture);
    EXPECT_NE(Engine::kUiWhiteTexture, Quads()[0].texture);
}

TEST_F(CanvasDrawTest, AGroupThatIgnoresItsParentsStartsAfresh) {
    Engine::RectTransform* outer = MakeRect("Outer", canvas, 0, 0, 10, 10);
    auto* faded = outer->Owner().AddComponent<Engine::CanvasGroup>();
    faded->alpha = 0.2f;
    faded->interactable = false;
    Engine::RectTransform* inner = MakeRect("Inner", outer, 0, 0, 10, 10);
    auto* own = inner->Owner().AddComponent<Engine::CanvasGroup>();
    own->ignoreParentGroups = true;
    auto* image = inner->Owner().AddComponent<Engine::UiImage>();
    Tick();
    ASSERT_EQ(1u, Quads().size());
    EXPECT_FLOAT_EQ(1.0f, Quads()[0].color.a);
    EXPECT_TRUE(image->Placement().groupsInteractable);
    own->ignoreParentGroups = false;
    Tick();
    EXPECT_FLOAT_EQ(0.2f, Quads()[0].color.a);
    EXPECT_FALSE(image->Placement().groupsInteractable);
}

// Numbers from content that make no sense draw nothing rather than crash or send the renderer
// rectangles it cannot cut.
TEST_F(CanvasDrawTest, HostileNumbersDrawNothingAndNeverCrash) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = std::numeric_limits<float>::max();
    Engine::RectTransform* grid = MakeRect("Grid", canvas, 0, 0, huge, huge);
    auto* cells = grid->Owner().AddComponent<Engine::GridLayoutGroup>();
    cells->cellSize = {10, 10};
    for (int i = 0; i < 3; ++i) {
        MakeRect("Cell", grid, 0, 0, 1, 1)->Owner().AddComponent<Engine::UiImage>();
    }
    Engine::RectTransform* unsized = MakeRect("Unsized", canvas, 0, 0, nan, 10);
    unsized->Owner().AddComponent<Engine::GridLayoutGroup>();
    MakeRect("Cell", unsized, 0, 0, 1, 1);
    MakeRect("Cell", unsized, 0, 0, 1, 1);
    Engine::RectTransform* lost = MakeRect("Lost", canvas, nan, 0, 10, 10);
    lost->Owner().AddComponent<Engine::UiImage>();
    Engine::RectTransform* spread = MakeRect("Spread", canvas, 0, 0, huge, huge);
    spread->Owner().transform.SetLocalScale({huge, huge, 1});
    spread->Owner().AddComponent<Engine::UiImage>();
    Tick();
    for (const UiQuad& quad : Quads()) {
        EXPECT_TRUE(std::isfinite(quad.rect.x + quad.rect.y + quad.rect.width + quad.rect.height));
    }
    EXPECT_EQ(nullptr, Ui().Raycast({nan, nan}));
}

TEST_F(CanvasDrawTest, AWorldCanvasIsARunOfItsOwnInItsPlane) {
    Engine::Canvas* world = MakeCanvas("Sign", 1);
    world->renderMode = Engine::CanvasRenderMode::World;
    auto* own = world->GetComponent<Engine::RectTransform>();
    own->sizeDelta = {4, 2};
    world->GetTransform().SetPosition({1, 2, 3});
    Engine::RectTransform* panel = MakeRect("Panel", world, 0, 0, 1, 1);
    panel->Owner().AddComponent<Engine::UiImage>();
    Tick();
    // The empty screen canvas leaves no run behind.
    const auto runs = UiDrawList::Frame().Runs();
    ASSERT_EQ(1u, runs.size());
    ASSERT_NE(nullptr, runs[0].world);
    ASSERT_EQ(1u, runs[0].quadCount);
    const UiQuad& quad = Quads()[runs[0].firstQuad];
    ExpectRect({0, 1, 1, 1}, quad.rect, "canvas units, top-down");
    // The quad's top-left corner lands at the canvas's left edge, half its height down from the
    // top: the canvas is centred on its pivot at (1, 2, 3).
    const Engine::Vector3 corner = runs[0].world->MultiplyPoint({0, 1, 0});
    EXPECT_NEAR(-1.0f, corner.x, 1e-4f);
    EXPECT_NEAR(2.0f, corner.y, 1e-4f);
    EXPECT_NEAR(3.0f, corner.z, 1e-4f);
}

}  // namespace
