// Where elements land: anchors, pivots, offsets and scale inside screen and world canvases, the
// canvas's scaling to a reference resolution, and the screen's safe area.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/CanvasFixture.h"

namespace {

using Engine::Rect;
using Engine::Vector2;

using EngineTest::ExpectRect;

// These tests build small canvases on the fixture's 400x300 screen, run layout with Tick, then
// check the rectangles, hits and converted points that result. Elements start from MakeRect, which
// anchors and pivots them at the parent's bottom-left, and each test overrides just the anchors,
// pivot or scale it is about. Screen positions here count up from the bottom-left, unlike the
// top-down quads of the draw list. Results stored by layout need a Tick after a change, while the
// canvas scale and the safe area are read directly after their settings change.
class CanvasLayoutTest : public EngineTest::CanvasFixture {};

TEST_F(CanvasLayoutTest, AnchorsPivotsAndOffsetsPlaceElementsInTheirParents) {
    Engine::RectTransform* panel = MakeRect("Panel", canvas, 50, 40, 200, 100);
    Engine::RectTransform* stretched = MakeRect("Stretched", panel, 0, 0, 0, 0);
    stretched->anchorMin = {0, 0};
    stretched->anchorMax = {1, 1};
    stretched->sizeDelta = {-20, -10};  // 10 and 5 in from each side
    // With the pivot at the centre and no offset, the negative size delta comes off both sides
    // evenly: 200 - 20 = 180 wide, starting at 50 + 10 = 60. With MakeRect's bottom-left pivot the
    // left edge would stay at 50 and all 20 would come off the right.
    stretched->pivot = {0.5f, 0.5f};
    Engine::RectTransform* centred = MakeRect("Centred", panel, 0, 0, 40, 20);
    centred->anchorMin = centred->anchorMax = {0.5f, 0.5f};
    centred->pivot = {0.5f, 0.5f};
    centred->anchoredPosition = {10, -5};
    Engine::RectTransform* scaled = MakeRect("Scaled", panel, 0, 0, 40, 20);
    scaled->pivot = {0, 0};
    scaled->Owner().transform.SetLocalScale({2, 3, 1});
    // The parent's scale applies to a child's offset as well as its size: x is 50 + 10 * 2 = 70,
    // and 10 x 10 becomes 20 x 30.
    Engine::RectTransform* inScaled = MakeRect("InScaled", scaled, 10, 0, 10, 10);
    Tick();

    ExpectRect({50, 40, 200, 100}, panel->ScreenRect(), "panel");
    ExpectRect({60, 45, 180, 90}, stretched->ScreenRect(), "stretched");
    ExpectRect({50 + 100 - 20 + 10, 40 + 50 - 10 - 5, 40, 20}, centred->ScreenRect(), "centred");
    ExpectRect({50, 40, 80, 60}, scaled->ScreenRect(), "scaled from its pivot");
    ExpectRect({70, 40, 20, 30}, inScaled->ScreenRect(), "a child of a scaled element");
    EXPECT_TRUE(inScaled->WasLaidOut());
    EXPECT_EQ(canvas, inScaled->LaidOutIn());

    // Inactive branches are not laid out (and keep what they had).
    panel->Owner().SetActive(false);
    Tick(2);
    EXPECT_FALSE(stretched->WasLaidOut());
}

TEST_F(CanvasLayoutTest, ScreenCanvasScalesToItsReferenceResolution) {
    struct Case {
        Engine::CanvasScaleMode mode;
        float factor;
        float match;
        int32_t w, h;
        float scale;
    };
    using M = Engine::CanvasScaleMode;
    // Against the 800 x 720 reference, a match of 0 follows the width and 1 the height. Halfway is
    // not a plain average: 1600 x 360 gives ratios of 2 and 0.5, whose geometric mean is 1, where
    // averaging them would give 1.25.
    const Case cases[] = {
        {M::ConstantPixelSize, 1.0f, 0.0f, 800, 600, 1.0f},
        {M::ConstantPixelSize, 2.0f, 0.0f, 800, 600, 2.0f},
        {M::ScaleWithScreenSize, 1.0f, 0.0f, 1600, 600, 2.0f},  // by width
        {M::ScaleWithScreenSize, 1.0f, 1.0f, 1600, 720, 1.0f},  // by height
        {M::ScaleWithScreenSize, 1.0f, 0.5f, 1600, 360, 1.0f},  // twice as wide, half as tall
        {M::ScaleWithScreenSize, 1.0f, 0.5f, 400, 360, 0.5f},
        {M::ConstantPixelSize, 0.0f, 0.0f, 800, 600, 1e-4f},  // never zero
    };
    for (const Case& c : cases) {
        canvas->scaleMode = c.mode;
        canvas->scaleFactor = c.factor;
        canvas->matchWidthOrHeight = c.match;
        canvas->referenceResolution = {800, 720};
        Engine::Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(c.scale, canvas->Scale(), 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        // Canvas units times scale must give back the screen's width. This also rules out a zero
        // scale in the last case, where the tolerance above is as large as the expected value. No
        // Tick runs in this loop, so both calls have to answer from the current settings.
        const Rect area = canvas->CanvasRectangle();
        EXPECT_NEAR(static_cast<float>(c.w), area.width * canvas->Scale(), 0.05f);
    }
}

// A button anchored to the top-right corner stays there, the same distance in, on a small, a
// wide and a tall screen; with a safe area it keeps clear of what the device covers.
TEST_F(CanvasLayoutTest, AnchorsKeepAButtonInTheCornerAndInsideTheSafeArea) {
    canvas->scaleMode = Engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {800, 600};
    canvas->matchWidthOrHeight = 1.0f;  // scale by height
    Engine::RectTransform* safe = MakeRect("Safe", canvas, 0, 0, 0, 0);
    safe->anchorMin = {0, 0};
    safe->anchorMax = {1, 1};
    safe->fitSafeArea = true;
    Engine::RectTransform* button = MakeRect("Button", safe, -10, -10, 80, 40);
    // The offset runs from anchor to pivot, so moving both to the top-right makes (-10, -10) the
    // gap between the two top-right corners.
    button->anchorMin = button->anchorMax = button->pivot = {1, 1};

    struct Case {
        int32_t w, h;
        float left, bottom, right, top;
    };
    const Case cases[] = {
        {800, 600, 0, 0, 0, 0},   {1600, 600, 0, 0, 0, 0},   {400, 800, 0, 0, 0, 0},
        {800, 600, 0, 0, 30, 20}, {1600, 600, 60, 0, 60, 0}, {400, 800, 0, 34, 0, 48},
    };
    for (const Case& c : cases) {
        Engine::Screen::SetSize(c.w, c.h);
        Engine::Screen::SetSafeAreaInsets(c.left, c.bottom, c.right, c.top);
        Tick();
        // Matching by height makes the scale h / 600 whatever the width. The button's size and its
        // margin of 10 grow with it, but the insets are screen pixels and do not: at 400 x 800
        // with a top inset of 48, the top edge is 800 - 48 - 13.33 = 738.67.
        const float s = static_cast<float>(c.h) / 600.0f;
        const Rect r = button->ScreenRect();
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " right inset " +
                                 std::to_string(c.right);
        EXPECT_NEAR(static_cast<float>(c.w) - c.right - 10 * s, r.xMax(), 0.05f) << what;
        EXPECT_NEAR(static_cast<float>(c.h) - c.top - 10 * s, r.yMax(), 0.05f) << what;
        EXPECT_NEAR(80 * s, r.width, 0.05f) << what;
        EXPECT_NEAR(40 * s, r.height, 0.05f) << what;
    }
    // Insets larger than the screen leave an empty area, never a negative one.
    Engine::Screen::SetSafeAreaInsets(1000, 1000, 1000, -5);
    // The screen is still 400 x 800 from the last case, so plain subtraction would give a width of
    // 400 - 2000 = -1600.
    const Rect area = Engine::Screen::SafeArea();
    EXPECT_GE(area.width, 0.0f);
    EXPECT_GE(area.height, 0.0f);
}

TEST_F(CanvasLayoutTest, CanvasesDrawInSortOrderAndNestedCanvasesBelongToTheirParent) {
    Engine::Canvas* top = MakeCanvas("Top", 5);
    Engine::Canvas* bottom = MakeCanvas("Bottom", -1);
    Engine::Canvas* nested = MakeCanvas("Nested", 100);
    nested->GetTransform().SetParent(&top->GetTransform(), false);
    MakeWidget<Engine::CanvasGroup>("OnBase", canvas, 0, 0, 400, 300);
    MakeWidget<Engine::CanvasGroup>("OnTop", top, 100, 100, 10, 10);
    MakeWidget<Engine::CanvasGroup>("OnBottom", bottom, 0, 0, 400, 300);
    Tick();
    // Four canvases exist, but the nested one is laid out as part of its parent and is not
    // counted.
    EXPECT_EQ(3u, Ui().LaidOutCanvasCount());
    // Both OnTop and OnBase cover this point, and the higher sort order wins. At (50, 50) OnTop is
    // out of reach, so OnBase at order 0 beats OnBottom at -1.
    EXPECT_EQ("OnTop", Ui().Raycast({105, 105})->Owner().name);
    EXPECT_EQ("OnBase", Ui().Raycast({50, 50})->Owner().name);
    canvas->SetEnabled(false);
    Tick();
    EXPECT_EQ("OnBottom", Ui().Raycast({50, 50})->Owner().name);
    EXPECT_EQ(nullptr, Ui().Raycast({-5, 50}));
}

TEST_F(CanvasLayoutTest, ScreenPointsConvertToCanvasAndElementPointsOnScreenAndWorldCanvases) {
    canvas->scaleFactor = 2.0f;
    Engine::RectTransform* panel = MakeRect("Panel", canvas, 10, 10, 50, 20);
    panel->pivot = {0.5f, 0.5f};
    panel->Owner().AddComponent<Engine::UiImage>();

    // A world canvas 4 x 2 units at the origin, seen by a camera 5 units in front of it.
    Engine::SceneObject* eye = World().CreateObject("Camera");
    eye->transform.SetPosition({0, 0, -5});
    eye->AddComponent<Engine::Camera>()->isMain = true;
    Engine::Canvas* sign = MakeCanvas("Sign", 1);
    sign->renderMode = Engine::CanvasRenderMode::World;
    sign->GetComponent<Engine::RectTransform>()->sizeDelta = {4, 2};
    Engine::RectTransform* face = MakeRect("Face", sign, 0, 0, 0, 0);
    // MakeRect left anchorMin at zero, so the face now fills the whole 4 x 2 sign, and its centre
    // pivot puts local (0, 0) at the world origin.
    face->anchorMax = {1, 1};
    face->pivot = {0.5f, 0.5f};
    face->Owner().AddComponent<Engine::UiImage>();
    Tick();

    Vector2 local;
    // The panel's pivot, its centre, is at (10, 10) canvas units: (20, 20) on the screen.
    ASSERT_TRUE(Engine::Canvas::ScreenToLocalPoint(*panel, {70, 40}, local));
    // Local points are measured from the pivot in canvas units, so the scale is divided out: (70 -
    // 20) / 2 = 25 and (40 - 20) / 2 = 10, the panel's top-right corner.
    EXPECT_NEAR(25.0f, local.x, 1e-4f);
    EXPECT_NEAR(10.0f, local.y, 1e-4f);
    // The middle of the 400 x 300 screen looks straight along the camera's axis, which meets the
    // sign at its centre.
    ASSERT_TRUE(Engine::Canvas::ScreenToLocalPoint(*face, {200, 150}, local));
    EXPECT_NEAR(0.0f, local.x, 1e-3f);
    EXPECT_NEAR(0.0f, local.y, 1e-3f);
    EXPECT_EQ(face->GetComponent<Engine::UiImage>(), Ui().Raycast({200, 150}));
    EXPECT_EQ(nullptr, Ui().Raycast({380, 280}));  // above the sign, on neither canvas

    // Without a camera a world canvas cannot be pointed at.
    Engine::DestroyNow(eye);
    // No Tick follows the camera's destruction, so both calls must notice that it has gone without
    // a new layout.
    EXPECT_FALSE(Engine::Canvas::ScreenToLocalPoint(*face, {200, 150}, local));
    EXPECT_EQ(nullptr, Ui().Raycast({200, 150}));
}

TEST_F(CanvasLayoutTest, TooDeepAHierarchyIsCutWithOneWarning) {
    Engine::LogCapture log;
    Engine::Component* parent = canvas;
    Engine::RectTransform* last = nullptr;
    // Each element becomes the parent of the next, which makes one chain that ends well past the
    // depth limit.
    for (int32_t i = 0; i < Engine::UiSystem::kMaxDepth + 5; ++i) {
        last = MakeRect("Deep", parent, 0, 0, 10, 10);
        parent = last;
    }
    // Two frames meet the same chain, so a warning given on every layout would be counted twice
    // below.
    Tick(2);
    EXPECT_FALSE(last->WasLaidOut());
    EXPECT_EQ(1u, log.Count(Engine::LogSeverity::Warning));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "levels deep in its canvas"));
}

}  // namespace
