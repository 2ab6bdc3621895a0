#pragma once
// Offscreen GL renders of the UI compared with reference images in tests/data/engine/ui/.
//
// A test whose reference is missing writes it there and fails, so every new reference is looked
// at before it is committed. A render that differs writes what it drew beside the system's
// temporary folder (the failure names the file). Tests skip where no offscreen GL context can
// be made.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backends/Backends.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/services/Screen.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/render/RenderFixture.h"

namespace EngineTest {

/// Passes when at most 0.5% of the pixels differ from the reference image by more than 48 in a
/// channel, and the channels differ by 2 on average at most: small enough to catch a glyph
/// out of place, loose enough for rounding in another driver.
inline void ExpectImageMatchesReference(const Engine::Image& shot,
                                        const std::filesystem::path& reference,
                                        const std::string& name) {
    if (!std::filesystem::exists(reference)) {
        std::filesystem::create_directories(reference.parent_path());
        Engine::WritePng(reference.string(), shot);
        ADD_FAILURE() << "No reference image " << reference
                      << " yet: wrote this render there; look at it before committing it.";
        return;
    }
    Engine::Image expected;
    ASSERT_TRUE(Engine::ReadImageFile(reference.string(), expected)) << reference;
    ASSERT_EQ(expected.width, shot.width) << name;
    ASSERT_EQ(expected.height, shot.height) << name;
    size_t far = 0;
    double total = 0.0;
    for (size_t i = 0; i < shot.rgba.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int d = std::abs(int{shot.rgba[i + c]} - int{expected.rgba[i + c]});
            worst = std::max(worst, d);
            total += d;
        }
        far += worst > 48 ? 1 : 0;
    }
    const size_t pixels = shot.rgba.size() / 4;
    const double mean = total / static_cast<double>(pixels * 3);
    const bool same = far * 200 <= pixels && mean <= 2.0;
    if (!same) {
        const std::filesystem::path actual =
            std::filesystem::temp_directory_path() / "vela-ui-renders" / (name + ".png");
        std::filesystem::create_directories(actual.parent_path());
        Engine::WritePng(actual.string(), shot);
        ADD_FAILURE() << name << ": " << far << " of " << pixels
                      << " pixels differ from the reference, mean difference " << mean
                      << "; this render is in " << actual;
    }
}

class UiPixelFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Engine::UiDrawList::Frame().Clear();
    }
    void TearDown() override {
        Engine::UiDrawList::Frame().Clear();
        Engine::ShutdownBackends(*runtime);
        RenderFixture::TearDown();
    }

    /// Starts the GL renderer offscreen at `width` x `height`; false when it cannot here.
    bool StartOffscreen(int32_t width, int32_t height) {
        if (!Engine::SdlWindow::OffscreenAvailable()) {
            return false;
        }
        Engine::Screen::SetSize(width, height);
        return Engine::InstallBackends(*runtime, Engine::BackendKind::Offscreen, "ui test");
    }

    /// Draws a frame of the scene and the frame's draw list, as it stands, and reads it back.
    Engine::Image Render() {
        Engine::Renderer* renderer = Engine::ActiveRenderer();
        renderer->RenderFrame();
        renderer->EndFrame();
        Engine::Image shot;
        EXPECT_TRUE(renderer->CaptureScreen(shot));
        return shot;
    }

    /// Where the UI's own references live; other suites keep theirs beside their test data.
    static std::filesystem::path DefaultReferenceFolder() {
        return std::filesystem::path(VELA_TEST_DATA_DIR) / "engine" / "ui";
    }
    static std::filesystem::path ReferencePath(
        const std::string& name, const std::filesystem::path& folder = DefaultReferenceFolder()) {
        return folder / (name + ".png");
    }

    /// Passes when the render matches <folder>/<name>.png (see ExpectImageMatchesReference).
    static void ExpectMatchesReference(
        const Engine::Image& shot, const std::string& name,
        const std::filesystem::path& folder = DefaultReferenceFolder()) {
        ExpectImageMatchesReference(shot, ReferencePath(name, folder), name);
    }
};

}  // namespace EngineTest
