// The UI drawn by the GL renderer offscreen: text against reference images, and the pass's
// batching, clipping, texture uploads, world canvases and screenshots.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTextures.h"
#include "tests/engine/ui/UiPixelFixture.h"

namespace {

using Engine::Color;
using Engine::Rect;
using Engine::TextAlignH;
using Engine::TextAlignV;
using Engine::TextStyle;
using Engine::UiDrawList;

// Quads go into `UiDrawList::Frame()` and Render draws what that list holds. Render does not empty
// the list, so a test can draw the same quads again after changing a texture or a camera, and has
// to call Clear to start afresh.
class TextRenderTest : public EngineTest::UiPixelFixture {
protected:
    static void Panel(const Rect& rect, const Color& color,
                      Engine::UiTextureId texture = Engine::kUiWhiteTexture) {
        Engine::UiQuad quad;
        quad.rect = rect;
        quad.color = color;
        quad.texture = texture;
        UiDrawList::Frame().Add(quad);
    }
    /// A text in a box on a dark panel.
    static void Text(const std::string& utf8, const TextStyle& style, const Rect& box) {
        // The panel is added first so that the text lies over it. The text is laid out for the
        // box's size alone and moved to the box's place when appended.
        Panel(box, {0.15f, 0.15f, 0.2f, 1.0f});
        Engine::TextLayout layout;
        ASSERT_TRUE(layout.Layout(utf8, style, box.Size()));
        layout.AppendTo(UiDrawList::Frame(), box.Position());
    }
    static TextStyle Style(float size, TextAlignH h, TextAlignV v = TextAlignV::Middle) {
        TextStyle style;
        style.size = size;
        style.alignH = h;
        style.alignV = v;
        return style;
    }
    // A colour channel may be off by up to 7 of 255, so 248 passes for 255 and 247 does not. Alpha
    // is not compared.
    static bool Near(const uint8_t* pixel, int r, int g, int b) {
        return std::abs(pixel[0] - r) < 8 && std::abs(pixel[1] - g) < 8 &&
               std::abs(pixel[2] - b) < 8;
    }
};

// This is a macro because GTEST_SKIP returns from the function it stands in: inside a helper it
// would leave the helper, and the test would run on without a context. It goes first in a test,
// ahead of the code that draws.
#define START_OFFSCREEN(w, h)                                                   \
    if (!StartOffscreen(w, h)) {                                                \
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL context"; \
    }

TEST_F(TextRenderTest, LeftCentredAndRightAlignedText) {
    START_OFFSCREEN(320, 160);
    Text("Left aligned", Style(20, TextAlignH::Left), {10, 10, 300, 40});
    Text("Centred", Style(20, TextAlignH::Centre), {10, 60, 300, 40});
    Text("Right aligned", Style(20, TextAlignH::Right), {10, 110, 300, 40});
    ExpectMatchesReference(Render(), "text_alignment");
}

TEST_F(TextRenderTest, WrappedTextWithColourAndALongWord) {
    START_OFFSCREEN(240, 160);
    TextStyle style = Style(16, TextAlignH::Left, TextAlignV::Top);
    Text(
        "The quick <color=#ff8040>brown fox</color> jumps over the lazy dog; "
        "Unbreakablewordlongerthanaline ends it.",
        style, {10, 10, 220, 140});
    ExpectMatchesReference(Render(), "text_wrapped");
}

TEST_F(TextRenderTest, HebrewAndArabicShapedRightToLeft) {
    START_OFFSCREEN(320, 130);
    Text("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD 2024", Style(24, TextAlignH::Right),
         {10, 10, 300, 50});
    Text("\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645",
         Style(24, TextAlignH::Right), {10, 70, 300, 50});
    ExpectMatchesReference(Render(), "text_right_to_left");
}

TEST_F(TextRenderTest, TheUiDrawsOverTheSceneIntoScreenshotsCutToItsClips) {
    START_OFFSCREEN(100, 80);
    auto* camera = World().CreateObject("Camera")->AddComponent<Engine::Camera>();
    camera->clearColor = Color::Blue();
    Panel({0, 0, 10, 10}, Color::Red());
    Engine::UiQuad clipped;
    clipped.rect = {0, 40, 100, 20};
    clipped.color = Color::Green();
    // The quad spans x 0 to 100 and its clip ends at x 50, so of the two pixels read at height 50
    // the one at 25 is green and the one at 75 shows the camera's blue.
    clipped.clip = {0, 0, 50, 80};
    UiDrawList::Frame().Add(clipped);
    const Engine::Image shot = Render();
    EXPECT_TRUE(Near(shot.Pixel(5, 5), 255, 0, 0));
    EXPECT_TRUE(Near(shot.Pixel(50, 20), 0, 0, 255));
    EXPECT_TRUE(Near(shot.Pixel(25, 50), 0, 255, 0));
    EXPECT_TRUE(Near(shot.Pixel(75, 50), 0, 0, 255));  // cut off by its clip
}

TEST_F(TextRenderTest, QuadsSharingATextureShareADrawCallAndChangedTexturesAreUploadedAgain) {
    START_OFFSCREEN(60, 40);
    Engine::Image red;
    red.Resize(1, 1, 255, 0, 0);
    const Engine::UiTextureId texture = Engine::UiTextures::Create(red);
    Panel({0, 0, 10, 10}, Color::White());
    Panel({10, 0, 10, 10}, Color::White());
    Panel({20, 0, 10, 10}, Color::White(), texture);
    Panel({30, 0, 10, 10}, Color::White(), texture);
    Panel({40, 0, 10, 10}, Color::White());
    Engine::Image shot = Render();
    // The order is white, white, own, own, white, and a call ends where the texture changes, which
    // makes three. Joining the last white panel to the first two would change the drawing order.
    EXPECT_EQ(3u, Engine::ActiveRenderer()->UiDrawCalls());
    EXPECT_TRUE(Near(shot.Pixel(25, 5), 255, 0, 0));

    Engine::Image green;
    green.Resize(1, 1, 0, 255, 0);
    Engine::UiTextures::Update(texture, green);
    shot = Render();
    EXPECT_TRUE(Near(shot.Pixel(25, 5), 0, 255, 0));
    EXPECT_TRUE(Near(shot.Pixel(45, 5), 255, 255, 255));

    // A released texture draws as the white one.
    Engine::UiTextures::Release(texture);
    // The quads in the list still name the released id.
    shot = Render();
    EXPECT_TRUE(Near(shot.Pixel(25, 5), 255, 255, 255));
    UiDrawList::Frame().Clear();
    Render();
    EXPECT_EQ(0u, Engine::ActiveRenderer()->UiDrawCalls());

    // Panels and their labels: one call, the panels drawn from the atlas page's white spot.
    Panel({0, 0, 60, 40}, {0.0f, 0.0f, 1.0f, 1.0f});
    Engine::TextLayout label;
    TextStyle style;
    style.color = Color::Red();
    ASSERT_TRUE(label.Layout("II", style, {60, 40}));
    label.AppendTo(UiDrawList::Frame(), {0, 0});
    Panel({50, 30, 10, 10}, Color::Green());
    shot = Render();
    // By texture alone the blue panel, the letters and the green panel would take three calls; the
    // panels take on the letters' page, which leaves one.
    EXPECT_EQ(1u, Engine::ActiveRenderer()->UiDrawCalls());
    EXPECT_TRUE(Near(shot.Pixel(30, 30), 0, 0, 255));
    EXPECT_TRUE(Near(shot.Pixel(55, 35), 0, 255, 0));
    // The middle of an `I` is its upright stroke, so the centre of its quad is inked. The label
    // was appended at (0, 0), which makes layout places and screen pixels the same.
    const Engine::Rect stem = label.Quads()[0].rect;
    EXPECT_TRUE(
        Near(shot.Pixel(static_cast<int>(stem.Center().x), static_cast<int>(stem.Center().y)), 255,
             0, 0));
}

TEST_F(TextRenderTest, WorldCanvasesAreSeenThroughTheMainCamera) {
    START_OFFSCREEN(80, 80);
    Engine::SceneObject* eye = World().CreateObject("Camera");
    eye->transform.SetPosition({0, 0, -5});
    auto* camera = eye->AddComponent<Engine::Camera>();
    camera->clearColor = Color::Black();
    const Engine::Matrix4 plane = Engine::Matrix4::Identity();
    // The list keeps the pointer and not a copy of the matrix, so `plane` has to live until the
    // last Render.
    UiDrawList::Frame().BeginCanvas(&plane);
    Panel({-1, -1, 2, 2}, Color::Green());

    Engine::Image shot = Render();
    EXPECT_TRUE(Near(shot.Pixel(40, 40), 0, 0, 0));  // no main camera: nothing to see it
    EXPECT_EQ(0u, Engine::ActiveRenderer()->UiDrawCalls());

    camera->isMain = true;
    shot = Render();
    EXPECT_TRUE(Near(shot.Pixel(40, 40), 0, 255, 0));
    // The panel is 2 units wide, centred on the origin and seen from 5 units away, so it covers
    // the middle of the picture and leaves the corner black.
    EXPECT_TRUE(Near(shot.Pixel(2, 2), 0, 0, 0));
    EXPECT_EQ(1u, Engine::ActiveRenderer()->UiDrawCalls());
}

}  // namespace
