// The UI's texture table: entries made at run time, image files, versions and reuse of ids.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/UiTextures.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using Engine::Image;
using Engine::LogSeverity;
using Engine::UiTextures;

// Exercises the texture table through the ids it hands out: creating, changing and releasing
// entries, then reading them from image files. The calls are static, so the table outlives each
// test, and tests release the entries they add. Filled gives every pixel one red value, so reading
// back a single pixel tells which image an id holds. The file test first writes a PNG under the
// fixture's content root and then asks for it by relative path.
Image Filled(int32_t w, int32_t h, uint8_t red) {
    Image image;
    image.Resize(w, h, red, 0, 0, 255);
    return image;
}

TEST(UiTexturesTest, EntriesHoldTheirPixelsAndEveryChangeMakesANewerVersion) {
    const Engine::UiTextureId id = UiTextures::Create(Filled(3, 2, 10));
    // A refused image gets the white id, so the test stops here rather than edit the shared entry.
    ASSERT_NE(Engine::kUiWhiteTexture, id);
    EXPECT_EQ(3, UiTextures::Width(id));
    EXPECT_EQ(2, UiTextures::Height(id));
    EXPECT_EQ(10, UiTextures::Pixels(id)->Pixel(2, 1)[0]);

    const uint64_t created = UiTextures::Version(id);
    UiTextures::Update(id, Filled(1, 1, 20));
    const uint64_t updated = UiTextures::Version(id);
    EXPECT_GT(updated, created);
    EXPECT_EQ(20, UiTextures::Pixels(id)->Pixel(0, 0)[0]);
    // Handing out the pointer must raise the version by itself, since the table cannot see the
    // write made through it.
    UiTextures::Edit(id)->rgba[0] = 30;
    EXPECT_GT(UiTextures::Version(id), updated);
    EXPECT_EQ(30, UiTextures::Pixels(id)->Pixel(0, 0)[0]);

    // A reused id must never repeat a version the renderer may have uploaded under it.
    const uint64_t before = UiTextures::Version(id);
    UiTextures::Release(id);
    EXPECT_EQ(nullptr, UiTextures::Pixels(id));
    EXPECT_EQ(0, UiTextures::Width(id));
    EXPECT_EQ(nullptr, UiTextures::Edit(id));
    const Engine::UiTextureId again = UiTextures::Create(Filled(1, 1, 40));
    // The freed id comes straight back, which is why the version has to keep rising across
    // Release.
    EXPECT_EQ(id, again);
    EXPECT_GT(UiTextures::Version(again), before);
    UiTextures::Release(again);
}

TEST(UiTexturesTest, TheWhiteTextureStaysAndBadImagesAreRefused) {
    UiTextures::Release(Engine::kUiWhiteTexture);
    EXPECT_EQ(nullptr, UiTextures::Edit(Engine::kUiWhiteTexture));
    ASSERT_NE(nullptr, UiTextures::Pixels(Engine::kUiWhiteTexture));
    EXPECT_EQ(255, UiTextures::Pixels(Engine::kUiWhiteTexture)->Pixel(0, 0)[3]);
    EXPECT_EQ(1, UiTextures::Width(Engine::kUiWhiteTexture));
    // An id that was never handed out reads as empty: width 0 and version 0.
    EXPECT_EQ(0, UiTextures::Width(999999));
    EXPECT_EQ(0u, UiTextures::Version(999999));

    Image broken = Filled(4, 4, 1);
    // A 4x4 RGBA image needs 64 bytes; 10 no longer match its size.
    broken.rgba.resize(10);
    Engine::LogCapture log;
    EXPECT_EQ(Engine::kUiWhiteTexture, UiTextures::Create(broken));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "4x4 image with 10 bytes"));

    const Engine::UiTextureId id = UiTextures::Create(Filled(1, 1, 7));
    UiTextures::Update(id, broken);
    // One error from Create and one from Update; the refused Update leaves the 1x1 entry as it
    // was.
    EXPECT_EQ(2u, log.Count(LogSeverity::Error));
    EXPECT_EQ(1, UiTextures::Width(id));
    UiTextures::Release(id);
}

class UiTexturesFileTest : public EngineTest::RenderFixture {};

TEST_F(UiTexturesFileTest, ImageFilesAreReadOnceAndUnreadableOnesDrawWhiteWithOneWarning) {
    ASSERT_TRUE(Engine::WritePng((runtime->Config().contentRoot / "textures" / "red.png").string(),
                                 Filled(2, 3, 200)));
    const Engine::UiTextureId red = UiTextures::FromFile("textures/red.png");
    ASSERT_NE(Engine::kUiWhiteTexture, red);
    EXPECT_EQ(2, UiTextures::Width(red));
    EXPECT_EQ(200, UiTextures::Pixels(red)->Pixel(1, 2)[0]);
    // Either kind of slash names the same entry, so the id is the same.
    EXPECT_EQ(red, UiTextures::FromFile("textures\\red.png"));

    Engine::LogCapture log;
    const char* bad[] = {"textures/none.png", "../outside.png", "/etc/passwd"};
    for (const char* path : bad) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Engine::kUiWhiteTexture, UiTextures::FromFile(path));
        EXPECT_EQ(Engine::kUiWhiteTexture, UiTextures::FromFile(path));
        EXPECT_TRUE(log.Contains(LogSeverity::Warning, std::string("UI image '") + path));
    }
    // Three paths asked for twice make six calls but three warnings.
    EXPECT_EQ(3u, log.Count(LogSeverity::Warning));
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "is not a path inside the content folder"));

    // Once released, the file is read again when asked for.
    UiTextures::Release(red);
    const Engine::UiTextureId reread = UiTextures::FromFile("textures/red.png");
    // Release must forget the path too: a path still tied to the freed entry would give null
    // pixels here.
    EXPECT_EQ(200, UiTextures::Pixels(reread)->Pixel(0, 0)[0]);
    UiTextures::Release(reread);
}

}  // namespace
