// Canvases drawn by the GL renderer offscreen, through the widgets: an image, a nine-slice
// button with its label, and a slider; and a corner button at three screen sizes and inside a
// safe area. Compared with reference images in tests/data/engine/ui/.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "tests/engine/ui/UiPixelFixture.h"

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::UiImage;
using Engine::Vector2;

class CanvasRenderTest : public EngineTest::UiPixelFixture {
protected:
    bool Start(int32_t w, int32_t h) {
        if (!StartOffscreen(w, h)) {
            return false;
        }
        auto* camera = World().CreateObject("Camera")->AddComponent<Engine::Camera>();
        camera->clearColor = {0.05f, 0.05f, 0.08f, 1.0f};
        canvas = World().CreateObject("Canvas")->AddComponent<Engine::Canvas>();
        canvas->Owner().AddComponent<RectTransform>();
        return true;
    }
    RectTransform* Element(const char* name, Engine::Component* parent, Vector2 anchor,
                           Vector2 position, Vector2 size) {
        Engine::SceneObject* object = World().CreateObject(name);
        object->transform.SetParent(&parent->GetTransform(), false);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return rect;
    }
    UiImage* Picture(RectTransform* rect, const Color& color, const std::string& texture = {}) {
        auto* image = rect->Owner().AddComponent<UiImage>();
        image->color = color;
        image->texture = texture;
        return image;
    }
    /// A texture file under the test's content folder, `w` x `h`, coloured by `pixel(x, y)`.
    template <class Pixel>
    void WriteTexture(const std::string& name, int32_t w, int32_t h, Pixel pixel) {
        Engine::Image image;
        image.Resize(w, h, 0, 0, 0);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const Color c = pixel(x, y);
                uint8_t* p = &image.rgba[static_cast<size_t>((y * w + x) * 4)];
                p[0] = static_cast<uint8_t>(c.r * 255);
                p[1] = static_cast<uint8_t>(c.g * 255);
                p[2] = static_cast<uint8_t>(c.b * 255);
                p[3] = 255;
            }
        }
        ASSERT_TRUE(
            Engine::WritePng((runtime->Config().contentRoot / "textures" / name).string(), image));
    }
    static bool Near(const uint8_t* pixel, int r, int g, int b) {
        return std::abs(pixel[0] - r) < 12 && std::abs(pixel[1] - g) < 12 &&
               std::abs(pixel[2] - b) < 12;
    }
    Engine::Image Frame() {
        Tick();
        return Render();
    }

    Engine::Canvas* canvas = nullptr;
};

#define START(w, h)                                                             \
    if (!Start(w, h)) {                                                         \
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL context"; \
    }

TEST_F(CanvasRenderTest, AnImageANineSliceButtonAndASlider) {
    START(320, 200);
    // Four quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
    WriteTexture("quadrants.png", 8, 8, [](int32_t x, int32_t y) {
        return y < 4 ? (x < 4 ? Color::Red() : Color::Green())
                     : (x < 4 ? Color::Blue() : Color::White());
    });
    // A frame three pixels wide around a light middle.
    WriteTexture("frame.png", 12, 12, [](int32_t x, int32_t y) {
        const bool edge = x < 3 || y < 3 || x >= 9 || y >= 9;
        return edge ? Color{0.8f, 0.4f, 0.0f, 1.0f} : Color{1.0f, 0.9f, 0.6f, 1.0f};
    });
    Picture(Element("Picture", canvas, {0, 0}, {10, 110}, {80, 80}), Color::White(),
            "textures/quadrants.png");

    RectTransform* button = Element("Play", canvas, {0, 0}, {110, 120}, {190, 60});
    UiImage* frame = Picture(button, Color::White(), "textures/frame.png");
    frame->imageType = Engine::ImageType::Sliced;
    frame->border = {3, 3, 3, 3};
    frame->borderScale = 2.0f;
    button->Owner().AddComponent<Engine::Button>();
    RectTransform* labelRect = Element("Label", button, {0, 0}, {0, 0}, {0, 0});
    labelRect->anchorMax = {1, 1};
    auto* label = labelRect->Owner().AddComponent<Engine::UiText>();
    label->text = "Play";
    label->fontSize = 28;
    label->color = {0.2f, 0.1f, 0.0f, 1.0f};
    label->alignH = Engine::TextAlignH::Centre;
    label->alignV = Engine::TextAlignV::Middle;

    RectTransform* track = Element("Volume", canvas, {0, 0}, {20, 40}, {280, 16});
    Picture(track, Color::Grey());
    auto* slider = track->Owner().AddComponent<Engine::Slider>();
    RectTransform* fill = Element("Fill", track, {0, 0}, {0, 0}, {0, 0});
    Picture(fill, {0.2f, 0.8f, 0.3f, 1.0f});
    RectTransform* handle = Element("Handle", track, {0.5f, 0.5f}, {0, 0}, {12, 12});
    Picture(handle, Color::White());
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->SetValue(0.6f);

    const Engine::Image shot = Frame();
    // The image the right way up (rows run top-down in the shot: y 10..90 is the picture).
    EXPECT_TRUE(Near(shot.Pixel(20, 20), 255, 0, 0));
    EXPECT_TRUE(Near(shot.Pixel(80, 20), 0, 255, 0));
    EXPECT_TRUE(Near(shot.Pixel(20, 80), 0, 0, 255));
    // The button's frame keeps six pixels at any size; its middle is light.
    EXPECT_TRUE(Near(shot.Pixel(112, 50), 204, 102, 0));
    EXPECT_TRUE(Near(shot.Pixel(135, 35), 255, 229, 153));
    // The fill reaches 60% along the track, the grey beyond it.
    EXPECT_TRUE(Near(shot.Pixel(30, 152), 51, 204, 76));
    EXPECT_TRUE(Near(shot.Pixel(260, 152), 127, 127, 127));
    EXPECT_TRUE(Near(shot.Pixel(20 + 168, 152), 255, 255, 255));  // the handle
    ExpectMatchesReference(shot, "canvas_widgets");
}

// A button anchored to the top-right corner of a canvas that scales with the screen's height,
// inside an element that fits the safe area.
TEST_F(CanvasRenderTest, ACornerButtonStaysInTheCornerAndInsideTheSafeArea) {
    START(240, 160);
    canvas->scaleMode = Engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {240, 160};
    canvas->matchWidthOrHeight = 1.0f;
    RectTransform* safe = Element("Safe", canvas, {0, 0}, {0, 0}, {0, 0});
    safe->anchorMax = {1, 1};
    safe->fitSafeArea = true;
    Picture(safe, {0.15f, 0.2f, 0.3f, 1.0f});
    RectTransform* button = Element("Close", safe, {1, 1}, {-6, -6}, {40, 20});
    Picture(button, {0.9f, 0.2f, 0.2f, 1.0f});
    button->Owner().AddComponent<Engine::Button>();

    struct Case {
        int32_t w, h;
        float left, bottom, right, top;
        const char* reference;
    };
    const Case cases[] = {
        {240, 160, 0, 0, 0, 0, "corner_240x160"},
        {400, 160, 0, 0, 0, 0, "corner_400x160"},
        {160, 320, 0, 0, 0, 0, "corner_160x320"},
        {400, 160, 24, 0, 32, 12, "corner_400x160_safe_area"},
    };
    for (const Case& c : cases) {
        Engine::Screen::SetSize(c.w, c.h);
        Engine::Screen::SetSafeAreaInsets(c.left, c.bottom, c.right, c.top);
        const Engine::Image shot = Frame();
        ASSERT_EQ(c.w, shot.width);
        const float s = static_cast<float>(c.h) / 160.0f;
        // Just inside the button's top-right corner, and just outside it.
        const int32_t x = static_cast<int32_t>(static_cast<float>(c.w) - c.right - 6 * s) - 2;
        const int32_t y = static_cast<int32_t>(c.top + 6 * s) + 2;
        EXPECT_TRUE(Near(shot.Pixel(x, y), 229, 51, 51)) << c.reference;
        EXPECT_FALSE(Near(shot.Pixel(x + 4, y - 4), 229, 51, 51)) << c.reference;
        ExpectMatchesReference(shot, c.reference);
    }
}

}  // namespace
