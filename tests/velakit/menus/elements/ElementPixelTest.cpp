// Elements on a UI canvas drawn by the GL renderer offscreen: an inventory box and a saves list,
// compared with reference images in tests/data/velakit/menus/elements/.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/backends/Backends.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/services/Screen.h"
#include "engine/ui/UiDrawList.h"
#include "tests/TestTempDir.h"
#include "tests/engine/ui/UiPixelFixture.h"
#include "tests/velakit/menus/elements/ElementFixture.h"
#include "velakit/core/KickStarter.h"
#include "velakit/menus/elements/MenuInventoryBox.h"
#include "velakit/menus/elements/MenuSavesList.h"
#include "velakit/save/SaveFileHandler_SystemFile.h"
#include "velakit/save/SaveSystem.h"
#include "velakit/save/iFileFormatHandler.h"

namespace {

namespace fs = std::filesystem;

// Draws linked elements through an offscreen renderer and compares the captured screen with stored
// reference images. SetUp installs the rendering backends and a main camera with a fixed clear
// colour, or skips the test where no offscreen context exists. Each test builds buttons on the 400
// x 300 canvas, links an element to them and calls PreDisplay to fill them. Render then advances
// one frame and captures it for the comparison. The UI draw list is shared beyond one test, so it
// is cleared at both ends.
class ElementPixelTest : public VelaTest::ElementFixture {
protected:
    void SetUp() override {
        ElementFixture::SetUp();
        if (!Engine::SdlWindow::OffscreenAvailable()) {
            GTEST_SKIP() << "no offscreen GL context here";
        }
        Engine::Screen::SetSize(400, 300);
        ASSERT_TRUE(Engine::InstallBackends(*runtime, Engine::BackendKind::Offscreen, "elements"));
        // Set only once the backends are in place. A skip or a failed assertion above leaves SetUp
        // early, yet TearDown still runs and must know whether there is anything to shut down.
        installed = true;
        Engine::UiDrawList::Frame().Clear();
        auto* camera = World().CreateObject("Camera")->AddComponent<Engine::Camera>();
        camera->clearColor = {0.05f, 0.05f, 0.08f, 1.0f};
        camera->isMain = true;
    }
    void TearDown() override {
        Engine::UiDrawList::Frame().Clear();
        if (installed) {
            Engine::ShutdownBackends(*runtime);
        }
        ElementFixture::TearDown();
    }
    Engine::Image Render() {
        // The tick comes first so that the frame drawn next includes what PreDisplay just put into
        // the UI.
        Tick();
        Engine::Renderer* renderer = Engine::ActiveRenderer();
        renderer->RenderFrame();
        renderer->EndFrame();
        Engine::Image shot;
        EXPECT_TRUE(renderer->CaptureScreen(shot));
        return shot;
    }
    static void ExpectMatches(const Engine::Image& shot, const std::string& name) {
        EngineTest::ExpectImageMatchesReference(
            shot, fs::path(VELA_TEST_DATA_DIR) / "velakit" / "menus" / "elements" / (name + ".png"),
            name);
    }

    bool installed = false;
};

TEST_F(ElementPixelTest, AnInventoryBoxShowsItsItemsAndCountsAndHidesEmptySlots) {
    // Coin x3 and Key in three slots: the third slot is empty and hidden.
    Vela::MenuInventoryBox* box = Add<Vela::MenuInventoryBox>("Items");
    box->maxSlots = 3;
    box->limitMaxScroll = true;
    for (int32_t i = 0; i < 3; ++i) {
        // Left edges fall at 20, 145 and 270, so the last button ends at 380, inside the 400-wide
        // canvas.
        MakeButton(10 + i, 20.0f + 125.0f * static_cast<float>(i), 120.0f, 110.0f, 60.0f);
        box->uiSlots.emplace_back();
        // Must equal the constant ID given to the button above, as LinkUi finds the button by it.
        box->uiSlots.back().uiButtonID = 10 + i;
    }
    box->LinkUi(*menu, Canvas(), true);
    box->PreDisplay(0, 0, true);
    ExpectMatches(Render(), "inventory_box");
}

TEST_F(ElementPixelTest, ASavesListShowsEachSaveWithItsScreenshotAndLabel) {
    const fs::path folder = VelaTest::TempRoot() / "elements-pixel-saves";
    // A failed assertion in an earlier run returns before the clean-up at the end, so old saves
    // are removed here too.
    fs::remove_all(folder);
    Vela::SaveSystem* save = Vela::KickStarter::saveSystem();
    save->settings.saveFileName = "test";
    // Leaves the save time out of the labels, which would otherwise differ from the reference
    // image on each run.
    save->settings.saveTimeDisplay = Vela::SaveTimeDisplay::None;
    save->settings.saveScreenshots = Vela::SaveScreenshots::Always;
    save->SetSaveFileHandler(std::make_shared<Vela::SaveFileHandler_SystemFile>(
        folder, save->settings, Vela::SaveSystem::FileFormatHandler()->GetSaveExtension()));
    int32_t shots = 0;
    // Replaces the camera's picture with a computed one, so the screenshots do not depend on
    // rendering a scene.
    save->cameraCapture = [&shots](const Engine::Camera&, Engine::Image& out) {
        // A picture per save: a left-to-right ramp, in orange for the first, blue for the second.
        out.Resize(64, 32, 0, 0, 0);
        for (int32_t y = 0; y < 32; ++y) {
            for (int32_t x = 0; x < 64; ++x) {
                uint8_t* p = &out.rgba[static_cast<size_t>((y * 64 + x) * 4)];
                // Runs from 60 at the left to 60 + 63 * 3 = 249 at the right, which still fits in
                // a byte.
                const uint8_t ramp = static_cast<uint8_t>(60 + x * 3);
                p[0] = shots == 0 ? ramp : 40;
                p[1] = shots == 0 ? 120 : 90;
                p[2] = shots == 0 ? 30 : ramp;
            }
        }
        ++shots;
        return true;
    };
    for (int32_t id : {1, 2}) {
        ASSERT_TRUE(save->SaveGame(id, true, id == 1 ? "Classroom" : "Corridor"));
        // Saving takes several frames, and the second save starts only after this wait, which
        // keeps the orange picture with save 1. The frame limit ends the wait if a save never
        // finishes.
        for (int frame = 0; frame < 10000 && save->IsSaving(); ++frame) {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Called after both saves are done, so the list has both of them to show.
    save->GatherSaveFiles();

    Vela::MenuSavesList* list = Add<Vela::MenuSavesList>("Saves");
    list->saveListType = Vela::Vela_SaveListType::Load;
    list->displayType = Vela::SaveDisplayType::LabelAndScreenshot;
    // One slot more than there are saves, so the image also covers a slot with no save.
    list->maxSlots = 3;
    for (int32_t i = 0; i < 3; ++i) {
        MakeButton(40 + i, 20.0f + 125.0f * static_cast<float>(i), 100.0f, 110.0f, 100.0f);
        list->uiSlots.emplace_back();
        list->uiSlots.back().uiButtonID = 40 + i;
    }
    list->LinkUi(*menu, Canvas(), true);
    list->OnMenuTurnOn(*menu);
    list->PreDisplay(0, 0, true);
    ExpectMatches(Render(), "saves_list");
    // Lets go of the handler that points at the temporary folder before the folder is deleted.
    save->SetSaveFileHandler(nullptr);
    fs::remove_all(folder);
}

}  // namespace
