// Saves kept per profile in one data folder: their file names, what each profile lists, the
// profile's last save across restarts, and deleting a profile with its saves.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/scene/SceneWorld.h"
#include "tests/velakit/options/OptionsFixture.h"
#include "velakit/actions/catalogue/ActionManageProfiles.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/save/SaveFileHandler_SystemFile.h"
#include "velakit/save/iFileFormatHandler.h"

namespace {

using namespace Vela;
namespace fs = std::filesystem;

// Files in a folder, whose writes wait until the test opens the gate.
class GatedHandler final : public iSaveFileHandler {
public:
    explicit GatedHandler(std::shared_ptr<iSaveFileHandler> files) : files_(std::move(files)) {}

    std::string GetDefaultSaveLabel(int32_t saveID) const override {
        return files_->GetDefaultSaveLabel(saveID);
    }
    void DeleteAll(int32_t profileID) override { files_->DeleteAll(profileID); }
    bool Delete(const SaveFile& saveFile) override { return files_->Delete(saveFile); }
    // True whatever the wrapped handler says: a save run on the test's own thread would wait at a
    // gate which that same thread has yet to open.
    bool SupportsSaveThreading() const override { return true; }
    SaveResult Save(const SaveFile& saveFile, std::string_view text) override {
        // Gives up after 10000 waits of 1 ms, ten seconds or a little more, and then writes
        // anyway, so a gate left closed delays a test but does not hang it.
        for (int wait = 0; wait < 10000 && !open; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return files_->Save(saveFile, text);
    }
    std::optional<std::string> Load(const SaveFile& saveFile, bool doLog) override {
        return files_->Load(saveFile, doLog);
    }
    std::vector<SaveFile> GatherSaveFiles(int32_t profileID) const override {
        return files_->GatherSaveFiles(profileID);
    }
    bool SaveScreenshot(const SaveFile& saveFile, const Engine::Image& screenshot) override {
        return files_->SaveScreenshot(saveFile, screenshot);
    }
    std::optional<SaveFile> GetSaveFile(int32_t saveID, int32_t profileID) const override {
        return files_->GetSaveFile(saveID, profileID);
    }

    // Atomic, as the test sets it while the saving thread polls it. It starts open, so writes pass
    // until a test closes it.
    std::atomic<bool> open{true};

private:
    std::shared_ptr<iSaveFileHandler> files_;
};

class ProfileSavesTest : public VelaTest::OptionsFixture {
protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        saves = folder / "saves";
        fs::create_directories(saves);
        Prepare();
    }
    // save is still null if the set-up failed before finding it. What the tests installed is
    // removed while the game still exists, ahead of the base tear-down.
    void TearDown() override {
        if (save != nullptr) {
            save->SetSaveFileHandler(nullptr);
            save->cameraCapture = nullptr;
        }
        OptionsFixture::TearDown();
    }
    // Saves go to their own folder, named as the save system names them for this game.
    void Prepare() {
        // Looked up on each call, because Prepare also runs after a restart, when the pointer from
        // before can no longer be used.
        save = KickStarter::saveSystem();
        ASSERT_NE(save, nullptr);
        save->settings.saveFileName = "test";
        save->settings.saveTimeDisplay = SaveTimeDisplay::None;
        save->settings.saveScreenshots = SaveScreenshots::ExceptWhenAutosaving;
        save->SetSaveFileHandler(std::make_shared<SaveFileHandler_SystemFile>(
            saves, save->settings, SaveSystem::FileFormatHandler()->GetSaveExtension(),
            SaveSystem::UsesProfiles()));
        // The capture is given a camera, so a main one has to exist. The replacement fills a small
        // image without rendering and reports success, which is enough for a screenshot file to be
        // written beside a save.
        auto* camera = World().CreateObject("Shot camera")->AddComponent<Engine::Camera>();
        camera->isMain = true;
        save->cameraCapture = [](const Engine::Camera&, Engine::Image& out) {
            out.Resize(8, 8, 30, 200, 30);
            return true;
        };
    }
    // The handler and the capture are taken out while save still points at the old system; Prepare
    // then sets up the one that runs after the restart.
    void RestartGame() {
        save->SetSaveFileHandler(nullptr);
        save->cameraCapture = nullptr;
        Restart();
        Prepare();
    }
    // A save may still be in progress when SaveGame returns. Frames are run so the game can finish
    // it, with 1 ms between them to leave time for the writing. A save still unfinished after
    // 10000 frames fails the test.
    void SaveAndWait(int32_t saveID) {
        ASSERT_TRUE(save->SaveGame(saveID));
        for (int frame = 0; frame < 10000 && save->IsSaving(); ++frame) {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(save->IsSaving());
    }
    // What the save system lists in memory, in its own order, so comparisons check that order too.
    std::vector<int32_t> ListedIDs() const {
        std::vector<int32_t> ids;
        for (const SaveFile& saveFile : save->foundSaveFiles) {
            ids.push_back(saveFile.saveID);
        }
        return ids;
    }
    // What is really on disk. The set sorts the names, since a directory is walked in no fixed
    // order.
    std::set<std::string> FilesInFolder() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(saves)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    static std::string Extension() { return SaveSystem::FileFormatHandler()->GetSaveExtension(); }

    fs::path saves;
    SaveSystem* save = nullptr;
};

TEST_F(ProfileSavesTest, TheDefaultHandlerNamesFilesByProfileOnlyWithProfilesOn) {
    // Removing the fixture's handler makes SaveFileHandler supply the default one.
    save->SetSaveFileHandler(nullptr);
    const std::shared_ptr<iSaveFileHandler> withProfiles = save->SaveFileHandler();
    const auto* handler = dynamic_cast<const SaveFileHandler_SystemFile*>(withProfiles.get());
    ASSERT_NE(handler, nullptr);
    // The save ID comes first and the profile ID second: save 3 of profile 2 is test_3_2.
    EXPECT_EQ(handler->GetSaveFilename(3, 2, ".save").filename().string(), "test_3_2.save");
    EXPECT_EQ(handler->GetScreenshotFilename(3, 2).filename().string(), "test_3_2.jpg");

    // Without profiles the names are those older saves have.
    options->settings.useProfiles = false;
    const std::shared_ptr<iSaveFileHandler> plain = save->SaveFileHandler();
    EXPECT_EQ(dynamic_cast<const SaveFileHandler_SystemFile&>(*plain)
                  .GetSaveFilename(3, 2, ".save")
                  .filename()
                  .string(),
              "test_3.save");
}

TEST_F(ProfileSavesTest, SavesWrittenWithoutProfilesBecomeProfileZerosAndStillLoad) {
    // A save and its screenshot from before profiles were on, and one profile 0 already has.
    SaveAndWait(1);
    SaveAndWait(2);
    // Save 1 is left with an old-style name alone. Save 2 is copied, so it has both an old-style
    // file and one of profile 0.
    fs::rename(saves / ("test_1_0" + Extension()), saves / ("test_1" + Extension()));
    fs::rename(saves / "test_1_0.jpg", saves / "test_1.jpg");
    fs::copy_file(saves / ("test_2_0" + Extension()), saves / ("test_2" + Extension()));
    ASSERT_EQ(options->CreateProfile("Ada"), 1);
    EXPECT_TRUE(ListedIDs().empty()) << "older saves are profile 0's alone";

    // By the time profile 0's saves are listed, test_1 has become test_1_0 along with its
    // screenshot, while test_2 stays where it is because test_2_0 exists.
    ASSERT_TRUE(Options::SwitchProfileID(0));
    EXPECT_EQ(ListedIDs(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(FilesInFolder(), (std::set<std::string>{"test_1_0" + Extension(), "test_1_0.jpg",
                                                      "test_2_0" + Extension(), "test_2_0.jpg",
                                                      "test_2" + Extension()}))
        << "a save profile 0 has already is never overwritten by an older one";
    EXPECT_TRUE(save->LoadGame(1));
    EXPECT_TRUE(AllWarnings().empty()) << AllWarnings();
}

TEST_F(ProfileSavesTest, TwoProfilesInOneFolderEachSeeOnlyTheirOwnSaves) {
    SaveAndWait(1);
    SaveAndWait(2);
    EXPECT_EQ(ListedIDs(), (std::vector<int32_t>{1, 2}));
    ASSERT_EQ(options->CreateProfile("Ada"), 1);
    EXPECT_TRUE(ListedIDs().empty()) << "a new profile starts without saves";
    // The same save ID as one of profile 0's, so the profile part of the name is what keeps the
    // two files apart.
    SaveAndWait(1);
    EXPECT_EQ(ListedIDs(), (std::vector<int32_t>{1}));
    EXPECT_EQ(save->GetSaveFile(1)->fileName, (saves / ("test_1_1" + Extension())).string());
    EXPECT_EQ(save->GetSaveFile(1)->screenshotFilename, (saves / "test_1_1.jpg").string());
    EXPECT_EQ(FilesInFolder(), (std::set<std::string>{"test_1_0" + Extension(), "test_1_0.jpg",
                                                      "test_2_0" + Extension(), "test_2_0.jpg",
                                                      "test_1_1" + Extension(), "test_1_1.jpg"}));

    // Switching lists the other profile's saves, and loading one reads that profile's file.
    ASSERT_TRUE(Options::SwitchProfileID(0));
    EXPECT_EQ(ListedIDs(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(save->GetSaveFile(1)->fileName, (saves / ("test_1_0" + Extension())).string());
    EXPECT_TRUE(save->LoadGame(2));
    EXPECT_TRUE(AllWarnings().empty()) << AllWarnings();
}

TEST_F(ProfileSavesTest, TheLastSaveFollowsCompletedSavesAndOutlastsARestart) {
    // Saved in falling order, so the expected 2 is the save made last and not the highest ID.
    SaveAndWait(3);
    SaveAndWait(2);
    EXPECT_EQ(Options::optionsData()->lastSaveID, 2);
    ASSERT_EQ(options->CreateProfile("Ada"), 1);
    EXPECT_EQ(Options::optionsData()->lastSaveID, -1) << "a new profile has saved nothing";
    SaveAndWait(4);

    RestartGame();
    // Read from the stored records, so each profile's value has to have been written out before
    // the restart. Ada was active then and still is, which is why LastSaveID gives 4.
    EXPECT_EQ(Stored(0).lastSaveID, 2);
    EXPECT_EQ(Stored(1).lastSaveID, 4);
    EXPECT_EQ(save->LastSaveID(), 4);
    ASSERT_TRUE(Options::SwitchProfileID(0));
    EXPECT_EQ(save->LastSaveID(), 2);
    // Continuing picks the profile's last save over its most recent file.
    int32_t loaded = -1;
    // The event hands over the save about to be loaded, which shows the choice ContinueGame made.
    subscriptions.push_back(EventManager::OnBeforeLoading.Add(
        [&loaded](SaveFile* saveFile) { loaded = saveFile->saveID; }));
    EXPECT_TRUE(save->ContinueGame());
    EXPECT_EQ(loaded, 2);

    // Deleting that save forgets it in the record.
    save->DeleteSave(2);
    EXPECT_EQ(Stored(0).lastSaveID, -1);
}

TEST_F(ProfileSavesTest, DeletingAProfileDeletesItsSavesAndScreenshotsAndNothingElse) {
    SaveAndWait(1);
    ASSERT_EQ(options->CreateProfile("Ada"), 1);
    SaveAndWait(1);
    SaveAndWait(2);
    std::ofstream(saves / "notes.txt") << "kept";
    ASSERT_EQ(options->CreateProfile("Bea"), 2);
    ASSERT_TRUE(Options::SwitchProfileID(1));

    // By index through the action, as a menu would: the active profile goes with its saves.
    log = std::make_unique<Engine::LogCapture>();
    ActionManageProfiles::CreateNew_DeleteProfile(
        ActionManageProfiles::DeleteProfileType::SetProfileID, 1)
        ->Run();
    EXPECT_FALSE(Options::DoesProfileIDExist(1));
    // Both of Ada's saves are gone with their screenshots. test_1_0 stays: its 1 is the save ID,
    // and its profile part is 0.
    EXPECT_EQ(FilesInFolder(),
              (std::set<std::string>{"test_1_0" + Extension(), "test_1_0.jpg", "notes.txt"}));
    EXPECT_TRUE(log->Contains(Engine::LogSeverity::Info,
                              "Profile ID 1 deleted." + std::string(VelaDebug::kSuffix)));
    // The profile that took over has its own saves listed.
    EXPECT_EQ(Options::GetActiveProfileID(), 0);
    EXPECT_EQ(ListedIDs(), (std::vector<int32_t>{1}));

    // Another profile's deletion leaves the active one's list as it is.
    EXPECT_TRUE(save->DeleteProfile(0, false));
    EXPECT_FALSE(Options::DoesProfileIDExist(2));
    EXPECT_EQ(ListedIDs(), (std::vector<int32_t>{1}));

    // DeleteProfile takes a position in the list and DeleteProfileID an ID; each refuses an
    // unknown one with its own warning and leaves the files as they were.
    EXPECT_FALSE(save->DeleteProfile(5, true));
    EXPECT_FALSE(save->DeleteProfileID(7));
    EXPECT_NE(AllWarnings().find("Invalid profile index: 5 - nothing to delete!"),
              std::string::npos)
        << AllWarnings();
    EXPECT_NE(AllWarnings().find("Cannot delete profile ID 7 as it does not exist!"),
              std::string::npos)
        << AllWarnings();
    EXPECT_EQ(FilesInFolder().size(), 3u);
}

// Holds back a save of profile 0 while the game switches to profile 1. Both profiles use save ID
// 1, so a result credited to the wrong one would show in Ada's record or label.
TEST_F(ProfileSavesTest, ASaveFinishingAfterAProfileSwitchLeavesTheNewProfilesRecordAlone) {
    ASSERT_EQ(options->CreateProfile("Ada"), 1);
    SaveAndWait(1);
    const OptionsData before = Stored(1);
    ASSERT_TRUE(Options::SwitchProfileID(0));
    save->settings.saveWithThreading = true;
    auto gated = std::make_shared<GatedHandler>(save->SaveFileHandler());
    save->SetSaveFileHandler(gated);
    // Closed before the save starts, or the write could finish ahead of the profile switch.
    // SaveAndWait cannot be used here, as it would wait for a save that is being held.
    gated->open = false;
    ASSERT_TRUE(save->SaveGame(1, true, "Hall"));
    ASSERT_TRUE(save->IsSaving());
    ASSERT_TRUE(Options::SwitchProfileID(1));
    gated->open = true;
    for (int frame = 0; frame < 10000 && save->IsSaving(); ++frame) {
        Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(save->IsSaving());
    // The target was settled when the save began: test_1_0, although profile 1 is active by the
    // time it is written.
    EXPECT_TRUE(fs::exists(saves / ("test_1_0" + Extension()))) << "written for its own profile";
    EXPECT_EQ(Stored(1).saveFileNames, before.saveFileNames);
    EXPECT_EQ(Stored(1).lastSaveID, before.lastSaveID);
    EXPECT_EQ(save->GetSaveFile(1)->label, "Save 1");
}

}  // namespace
