// The saves list: each slot saves into or loads the save it shows, the autosave only from its
// own slot, and slots show their saves' labels and screenshots.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiTextures.h"
#include "tests/TestTempDir.h"
#include "tests/velakit/menus/elements/ElementFixture.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/menus/elements/MenuSavesList.h"
#include "velakit/save/SaveFileHandler_SystemFile.h"
#include "velakit/save/SaveSystem.h"
#include "velakit/save/iFileFormatHandler.h"

namespace {

namespace fs = std::filesystem;
using Vela::MenuSavesList;
using Vela::MouseState;

// Writes real saves into a folder of the test's own, then checks which save each slot of a list
// shows, saves into or hides. SaveAs writes the saves one by one and gathers them, and a list made
// afterwards reads them when it turns on. Taps start saves that take several frames, so a test
// ticks until they finish and then compares the IDs the finish event put in `saved`. The file
// handler is built from the save settings, so a change to those needs another UseFiles.
class SavesListTest : public VelaTest::ElementFixture {
protected:
    void SetUp() override {
        ElementFixture::SetUp();
        folder = VelaTest::TempRoot() /
                 ("elements-saves-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by an earlier run would show up as extra slots.
        fs::remove_all(folder);
        fs::create_directories(folder);
        save = Vela::KickStarter::saveSystem();
        // A failure here leaves SetUp early, which is why TearDown checks the pointer again.
        ASSERT_NE(save, nullptr);
        save->settings.saveFileName = "test";
        save->settings.saveTimeDisplay = Vela::SaveTimeDisplay::None;
        UseFiles();
        finished = Vela::EventManager::OnFinishSaving.Add(
            [this](Vela::SaveFile* file) { saved.push_back(file->saveID); });
    }
    void TearDown() override {
        // The handler captures the fixture, so it is dropped before anything else is taken down.
        finished.Reset();
        if (save != nullptr) {
            // Takes away the handler that points at this test's folder before the folder is
            // deleted.
            save->SetSaveFileHandler(nullptr);
        }
        ElementFixture::TearDown();
        fs::remove_all(folder);
    }
    /// Saves in the test's folder, with the save settings as they are now.
    void UseFiles() {
        save->SetSaveFileHandler(std::make_shared<Vela::SaveFileHandler_SystemFile>(
            folder, save->settings, Vela::SaveSystem::FileFormatHandler()->GetSaveExtension()));
    }
    void TickUntilSaved() {
        // The cap turns a save that never ends into a failure instead of a hang: 10000 frames of
        // at least a millisecond each, so ten seconds or more.
        for (int frame = 0; frame < 10000 && save->IsSaving(); ++frame) {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(save->IsSaving());
    }
    /// Writes saves of these IDs and lists them.
    void SaveAs(const std::vector<int32_t>& ids, const std::string& label = {}) {
        for (int32_t id : ids) {
            // ID 0 is the autosave and has its own call, which takes no label. A failed assertion
            // leaves only this helper; the test itself goes on.
            ASSERT_TRUE(id == 0 ? save->SaveAutoSave() : save->SaveGame(id, true, label));
            TickUntilSaved();
        }
        save->GatherSaveFiles();
        // Forgets the saves made as set-up, so a test sees only those its own taps cause.
        saved.clear();
    }
    MenuSavesList* MakeList(Vela::Vela_SaveListType type) {
        MenuSavesList* list = Add<MenuSavesList>("Saves");
        list->saveListType = type;
        // The type must be set before this, since turning on fills the list by it.
        list->OnMenuTurnOn(*menu);
        list->PreDisplay(0, 0, true);
        return list;
    }
    std::vector<int32_t> IDs(const MenuSavesList& list) const {
        std::vector<int32_t> ids;
        for (int32_t slot = 0; slot < list.numSlots; ++slot) {
            ids.push_back(list.GetEntry(slot)->saveID);
        }
        return ids;
    }

    fs::path folder;
    Vela::SaveSystem* save = nullptr;
    std::vector<int32_t> saved;
    Vela::EventSubscription finished;
};

TEST_F(SavesListTest, ASlotSavesIntoTheSaveItShows) {
    SaveAs({0, 3, 7});
    MenuSavesList* list = MakeList(Vela::Vela_SaveListType::Save);
    // The last entry, -1, is the new-save slot, which has no save yet.
    EXPECT_EQ(IDs(*list), (std::vector<int32_t>{0, 3, 7, -1}));

    struct Case {
        int32_t offset;
        int32_t slot;
        int32_t savedAs;
    };
    // Offset plus slot gives the entry, and the entry gives the ID: offset 1 and slot 1 reach
    // entry 2, which is save 7. The final row taps the autosave's own slot.
    const Case cases[] = {{0, 1, 3}, {0, 2, 7}, {1, 1, 7}, {0, 0, 0}};
    for (const Case& c : cases) {
        list->offset = c.offset;
        EXPECT_TRUE(list->ProcessClick(*menu, c.slot, MouseState::SingleClick));
        TickUntilSaved();
        EXPECT_EQ(saved, std::vector<int32_t>{c.savedAs})
            << "offset " << c.offset << " slot " << c.slot;
        saved.clear();
    }

    // The new-save slot makes a save with an ID of its own, never the autosave's.
    list->offset = 0;
    // Refreshes the list after the saves above, so that slot 3 is again the new-save slot.
    list->PreDisplay(0, 0, true);
    EXPECT_TRUE(list->ProcessClick(*menu, 3, MouseState::SingleClick));
    TickUntilSaved();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(saved[0], 0);
    EXPECT_NE(saved[0], 3);
    EXPECT_NE(saved[0], 7);
}

TEST_F(SavesListTest, EmptySlotsStandForTheirOwnIDs) {
    SaveAs({2});
    MenuSavesList* list = Add<MenuSavesList>("Saves");
    list->allowEmptySlots = true;
    list->emptySlotText = "(free)";
    list->maxSlots = 4;
    // Turned on by hand rather than through MakeList, because the empty-slot settings must be in
    // place first.
    list->OnMenuTurnOn(*menu);
    list->PreDisplay(0, 0, true);
    EXPECT_EQ(IDs(*list), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(list->GetLabel(1, 0), "(free)");
    // With empty slots the entry's index is the ID itself, so offset 1 and slot 0 mean save 1,
    // although only save 2 exists.
    list->offset = 1;
    EXPECT_TRUE(list->ProcessClick(*menu, 0, MouseState::SingleClick));
    TickUntilSaved();
    EXPECT_EQ(saved, std::vector<int32_t>{1});
}

TEST_F(SavesListTest, ALoadListShowsEachSaveWithItsScreenshotAndLabel) {
    save->settings.saveScreenshots = Vela::SaveScreenshots::ExceptWhenAutosaving;
    // Builds the handler again, now with the screenshot setting.
    UseFiles();
    // A save's shot is the main camera's rectangle.
    World().CreateObject("Shot camera")->AddComponent<Engine::Camera>()->isMain = true;
    // Stands in for rendering with a plain 16 by 8 image, a size the checks below can recognise.
    save->cameraCapture = [](const Engine::Camera&, Engine::Image& out) {
        out.Resize(16, 8, 200, 120, 40);
        return true;
    };
    SaveAs({0});
    SaveAs({1}, "By the door");
    MenuSavesList* list = Add<MenuSavesList>("Saves");
    list->saveListType = Vela::Vela_SaveListType::Load;
    list->displayType = Vela::SaveDisplayType::LabelAndScreenshot;
    for (int32_t i = 0; i < 3; ++i) {
        MakeButton(40 + i, 20, 200 - 80.0f * static_cast<float>(i), 160, 70);
        list->uiSlots.emplace_back();
        // IDs 40 to 42 pair each slot with the button made just above; LinkUi joins them.
        list->uiSlots.back().uiButtonID = 40 + i;
    }
    list->LinkUi(*menu, Canvas(), true);
    list->OnMenuTurnOn(*menu);
    list->PreDisplay(0, 0, true);

    // Two saves fill two of the three slots, and the spare one is hidden.
    EXPECT_EQ(Shown(*list), (std::vector<std::string>{"Autosave", "By the door", "(hidden)"}));
    const Engine::RawImage* shot = list->uiSlots[1].uiRawImage.Get();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->Enabled());
    EXPECT_EQ(Engine::UiTextures::Width(shot->textureId), 16);
    EXPECT_EQ(Engine::UiTextures::Height(shot->textureId), 8);
    EXPECT_EQ(list->uiSlots[0].uiRawImage->textureId, Engine::kUiWhiteTexture)
        << "the autosave has no screenshot";
}

TEST_F(SavesListTest, ALoadListWithoutSavesHidesEverySlot) {
    MenuSavesList* list = Add<MenuSavesList>("Saves");
    list->saveListType = Vela::Vela_SaveListType::Load;
    // With this style hiding a slot switches its object off, which is what the last check reads.
    list->uiHideStyle = Vela::UIHideStyle::DisableObject;
    for (int32_t i = 0; i < 2; ++i) {
        MakeButton(40 + i, 20, 200 - 80.0f * static_cast<float>(i), 160, 70);
        list->uiSlots.emplace_back();
        list->uiSlots.back().uiButtonID = 40 + i;
    }
    list->LinkUi(*menu, Canvas(), true);
    // The menu asks nothing of a list with no slots to show: turning on alone sets them.
    list->OnMenuTurnOn(*menu);
    ASSERT_EQ(list->numSlots, 0);
    for (const Vela::UISlot& slot : list->uiSlots) {
        // The link must have found its button before the next line follows it.
        ASSERT_NE(slot.uiButton.Get(), nullptr);
        EXPECT_FALSE(slot.uiButton->Owner().ActiveSelf());
    }
}

}  // namespace
