// The save system over files in a data folder: choosing IDs, listing, saving on the worker
// thread, loading in place, and the failures that must end a save or a load with one report.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneWorld.h"
#include "tests/TestTempDir.h"
#include "tests/velakit/save/SaveFixture.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/actions/catalogue/ActionEndGame.h"
#include "velakit/actions/catalogue/ActionManageSaves.h"
#include "velakit/actions/catalogue/ActionSaveCheck.h"
#include "velakit/actions/catalogue/ActionSaveHandle.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/save/LevelStorage.h"
#include "velakit/save/SaveFileHandler_SystemFile.h"
#include "velakit/save/SaveFileText.h"
#include "velakit/save/SaveSystem.h"
#include "velakit/save/iFileFormatHandler.h"

namespace {

using namespace Vela;
namespace fs = std::filesystem;

// Drives the save system against real files in a temporary folder: saving, listing, loading,
// renaming and deleting, both directly and through the actions. SetUp installs a file handler on
// that folder and subscribes to the finish and fail events, whose save IDs the tests compare in
// order of arrival. A save ends some frames after its request, so tests call TickUntilSaved before
// they look at its results, while a load that stays in the scene ends inside LoadGame.
// SaveSystemScenesTest adds a second scene for loads that change scene.
class SaveSystemTest : public VelaTest::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // The folder carries the test's name, so tests do not see each other's files, and it is
        // emptied first in case an earlier run ended before its teardown.
        folder = VelaTest::TempRoot() /
                 ("savesystem-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        save = KickStarter::saveSystem();
        // A fatal failure here skips the test body, but gtest still calls TearDown, which is why
        // that checks save for null.
        ASSERT_NE(save, nullptr);
        // The settings are filled in before the handler is built from them. Tests that change
        // saveTimeDisplay or saveScreenshots build and set a new handler afterwards.
        save->settings.saveFileName = "test";
        save->settings.saveTimeDisplay = SaveTimeDisplay::None;
        save->SetSaveFileHandler(Handler(folder));
        subscriptions.push_back(EventManager::OnFinishSaving.Add(
            [this](SaveFile* saveFile) { finished.push_back(saveFile->saveID); }));
        subscriptions.push_back(
            EventManager::OnFailSaving.Add([this](int32_t saveID) { failed.push_back(saveID); }));
        subscriptions.push_back(EventManager::OnFinishLoading.Add([this] { ++loadsFinished; }));
        subscriptions.push_back(EventManager::OnFailLoading.Add(
            [this](int32_t saveID) { loadsFailed.push_back(saveID); }));
    }
    void TearDown() override {
        // The callbacks write into this fixture, so they are dropped before anything else is taken
        // down.
        subscriptions.clear();
        if (save != nullptr) {
            // Done while the runtime still exists and before its folder goes: the base TearDown
            // comes last.
            save->SetSaveFileHandler(nullptr);
        }
        fs::remove_all(folder);
        SaveFixture::TearDown();
    }

    std::shared_ptr<iSaveFileHandler> Handler(const fs::path& directory) const {
        // Takes the extension from the current format, as SavePath does, so that files planted by
        // a test are the ones the handler looks for.
        return std::make_shared<SaveFileHandler_SystemFile>(
            directory, save->settings, SaveSystem::FileFormatHandler()->GetSaveExtension());
    }
    fs::path SavePath(int32_t saveID) const {
        // Follows the saveFileName chosen in SetUp: ID 3 gives "test_3" and the format's
        // extension.
        return folder / ("test_" + std::to_string(saveID) +
                         SaveSystem::FileFormatHandler()->GetSaveExtension());
    }
    // Frames until every queued save has ended. The worker's flush to disk takes real time, so
    // frames are paced; a save that never ends fails after about ten seconds.
    void TickUntilSaved() {
        for (int frame = 0; frame < 10000 && save->IsSaving(); ++frame) {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // ASSERT in a helper returns from the helper only; the calling test goes on, with the
        // failure recorded.
        ASSERT_FALSE(save->IsSaving());
    }
    // The last warning's first line: actions add the line that names them.
    std::string LastWarning() const {
        const std::vector<std::string> warnings = Warnings();
        // Without a line break find returns npos and substr keeps the whole text. No warnings at
        // all gives an empty string.
        return warnings.empty() ? std::string()
                                : warnings.back().substr(0, warnings.back().find('\n'));
    }
    // Reads the list as it stands, in its own order, without gathering again, so tests can check
    // the sorting too.
    std::vector<int32_t> ListedIDs() const {
        std::vector<int32_t> ids;
        for (const SaveFile& saveFile : save->foundSaveFiles) {
            ids.push_back(saveFile.saveID);
        }
        return ids;
    }

    fs::path folder;
    SaveSystem* save = nullptr;
    std::vector<EventSubscription> subscriptions;
    // IDs in the order their events arrived, so a save reported twice would show as an extra
    // entry.
    std::vector<int32_t> finished;
    std::vector<int32_t> failed;
    int32_t loadsFinished = 0;
    std::vector<int32_t> loadsFailed;
};

TEST(SaveSystemIDTest, ANewSaveTakesTheFirstGapAndNeverAnUnlistedID) {
    struct Case {
        std::vector<int32_t> taken;
        int32_t expected;
    };
    std::vector<int32_t> all;
    // Every slot but 1, that is 0 and 2 to 49.
    std::vector<int32_t> allButOne;
    for (int32_t id = 0; id < SaveSystem::kMaxSaveSlots; ++id) {
        all.push_back(id);
        if (id != 1) {
            allButOne.push_back(id);
        }
    }
    // The result is not simply the lowest free ID: with 2 and 3 taken it is 4, although 1 is free,
    // and the order of the input does not matter. With 0, 1 and 3 taken it is the 2 between them.
    // When nothing is free the result is -1.
    const Case cases[] = {
        {{}, 1},        {{0}, 1},          {{0, 1, 3}, 2},
        {{3, 2}, 4},    {{0, 1, 1, 2}, 3},  // a save in progress and its listed file count once
        {allButOne, 1},                     // the walk reaches 50: the lower gap is taken instead
        {all, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveSystem::ChooseNewSaveID(c.taken), c.expected) << c.taken.size();
    }
}

TEST(SaveSystemLabelTest, StoredLabelsRenameTheirSavesAndUnreadablePiecesRenameNothing) {
    std::vector<SaveFile> saves = {SaveFile(0, 0, "Autosave", "", "", 0),
                                   SaveFile(1, 0, "Save 1", "", "", 0),
                                   SaveFile(2, 0, "Save 2", "", "", 0)};
    // Pieces are divided by "|" and each is an ID, a colon and a label, in which *COLON* stands
    // for a colon. "x:Broken", ":Empty" and "nolabel" have no number in front and are passed over
    // without stopping the rest, so "2:Gym" still applies. No piece names ID 0, so the autosave
    // keeps its label.
    SaveSystem::UpdateSaveFileLabels(saves, "x:Broken|1:Hall*COLON* before|:Empty|nolabel|2:Gym");
    EXPECT_EQ(saves[0].label, "Autosave");
    EXPECT_EQ(saves[1].label, "Hall: before");
    EXPECT_EQ(saves[2].label, "Gym");
}

TEST_F(SaveSystemTest, FilesAreNamedBySlotAndOnlySlotsBelowFiftyAreListed) {
    // 50 is the first ID past the slots, which run from 0 to 49. The content is no save at all,
    // since listing goes by file name.
    for (int32_t saveID : {3, 0, 50}) {
        std::ofstream(SavePath(saveID)) << "x";
    }
    save->GatherSaveFiles();
    EXPECT_EQ(ListedIDs(), (std::vector<int32_t>{0, 3}));
    ASSERT_NE(save->GetSaveFile(3), nullptr);
    EXPECT_EQ(save->GetSaveFile(3)->fileName, SavePath(3).string());
    EXPECT_EQ(save->GetSaveFile(3)->label, "Save 3");
    EXPECT_EQ(save->GetSaveFile(0)->label, "Autosave");
    // The argument says whether the autosave, ID 0, is counted.
    EXPECT_EQ(save->GetNumSaves(false), 1);
    EXPECT_EQ(save->GetNumSaves(true), 2);
}

TEST_F(SaveSystemTest, ByUpdateTimeTheAutosaveLeadsAndEqualTimesKeepTheirIDOrder) {
    save->settings.saveTimeDisplay = SaveTimeDisplay::DateOnly;
    save->settings.orderSavesByUpdateTime = true;
    save->SetSaveFileHandler(Handler(folder));
    // Read once, so that files 1 and 3 get exactly the same time and the tie is real.
    const auto now = fs::file_time_type::clock::now();
    const struct {
        int32_t saveID;
        int hoursAgo;
    } files[] = {{1, 5}, {2, 1}, {3, 5}, {0, 9}, {4, 3}};
    for (const auto& file : files) {
        std::ofstream(SavePath(file.saveID)) << "x";
        fs::last_write_time(SavePath(file.saveID), now - std::chrono::hours(file.hoursAgo));
    }
    save->GatherSaveFiles();
    // The autosave comes first although it is the oldest, at nine hours. Then follow 2 at one
    // hour, 4 at three, and 1 and 3, both at five, by ID.
    EXPECT_EQ(ListedIDs(), (std::vector<int32_t>{0, 2, 4, 1, 3}));
}

TEST_F(SaveSystemTest, ASaveWrittenOnTheWorkerLoadsBackTheStateOfItsRequest) {
    save->settings.saveWithThreading = true;
    // Score is 7 at the request and 99 before the worker's save has been waited for, so reading 7
    // after the load shows that the state was copied when SaveGame was called.
    Global(0).SetIntegerValue(7);
    ASSERT_TRUE(save->SaveGame(1, true, "Before the test"));
    // The worker writes its own copy: what changes now is not in the save.
    Global(0).SetIntegerValue(99);
    TickUntilSaved();
    EXPECT_EQ(finished, std::vector<int32_t>{1});
    EXPECT_TRUE(failed.empty());
    ASSERT_TRUE(fs::exists(SavePath(1)));
    ASSERT_NE(save->GetSaveFile(1), nullptr);
    EXPECT_EQ(save->GetSaveFile(1)->label, "Before the test");

    ASSERT_TRUE(save->LoadGame(1));
    // No frame has run since LoadGame: a load into the scene already active reports its end before
    // it returns.
    EXPECT_EQ(loadsFinished, 1);
    EXPECT_EQ(Global(0).IntegerValue(), 7);
    EXPECT_EQ(save->loadingGame(), LoadingGame::No);
}

TEST_F(SaveSystemTest, SavesInQuickSuccessionEachEndOnceWithTheirOwnIDs) {
    for (bool threaded : {true, false}) {
        SCOPED_TRACE(threaded);
        finished.clear();
        save->settings.saveWithThreading = threaded;
        // All three are asked for before a frame runs, so the second new save must count the first
        // one's ID as taken even if no file for it is listed yet.
        ASSERT_TRUE(save->SaveNewGame());
        ASSERT_TRUE(save->SaveNewGame());
        ASSERT_TRUE(save->SaveAutoSave());
        TickUntilSaved();
        ASSERT_EQ(finished.size(), 3u);
        EXPECT_NE(finished[0], finished[1]);
        EXPECT_EQ(finished[2], 0);
        EXPECT_TRUE(failed.empty());
    }
    save->GatherSaveFiles();
    // The first round takes 1 and 2 and the second 3 and 4, while both autosaves write slot 0.
    EXPECT_EQ(ListedIDs(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(SaveSystemTest, RefusedSavesReportOneFailureWithAMessage) {
    // A refusal is reported during the call, with the ID that was asked for.
    EXPECT_FALSE(save->SaveGame(-3));
    EXPECT_EQ(failed, std::vector<int32_t>{-3});

    // Fills every slot, 0 included, so no new ID can be chosen; the ID past the end must not be
    // used either.
    for (int32_t saveID = 0; saveID < SaveSystem::kMaxSaveSlots; ++saveID) {
        std::ofstream(SavePath(saveID)) << "x";
    }
    EXPECT_FALSE(save->SaveNewGame());
    EXPECT_EQ(failed.size(), 2u);
    EXPECT_FALSE(fs::exists(SavePath(50)));

    save->settings.maxSaves = 5;
    // With this file gone, saving to 10 would add a save while far more than five exist, so it is
    // refused. Slot 2 still has its file, and replacing it adds none.
    fs::remove(SavePath(10));
    EXPECT_FALSE(save->SaveGame(10));
    EXPECT_TRUE(save->SaveGame(2)) << "overwriting at the limit is allowed";
    TickUntilSaved();
    EXPECT_EQ(finished, std::vector<int32_t>{2});
    const std::vector<std::string> warnings = Warnings();
    // One warning for each refusal, and none from the save that was allowed.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "Cannot save - save ID -3 is negative.");
    EXPECT_EQ(warnings[1], "Cannot save - every save slot from 1 to 49 is in use.");
    EXPECT_EQ(warnings[2], "Cannot save - maximum number of save files has already been reached.");
}

TEST_F(SaveSystemTest, AWriteThatFailsIsReportedOnTheMainThreadAndLeavesTheOldSave) {
    ASSERT_TRUE(save->SaveGame(1));
    TickUntilSaved();
    const std::string before = [&] {
        std::ifstream in(SavePath(1), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // A folder in the file's place: the write cannot be put there.
    fs::remove(SavePath(2));
    // The inner folder keeps the blocking folder from being empty, so it cannot be removed or
    // replaced as an empty one could.
    fs::create_directories(SavePath(2) / "blocked");
    save->settings.saveWithThreading = true;
    // True means only that the request was accepted; the failed write is reported later, by
    // OnFailSaving, while frames run.
    ASSERT_TRUE(save->SaveGame(2));
    TickUntilSaved();
    EXPECT_EQ(failed, std::vector<int32_t>{2});
    // Still only the first save from above: the failed one must not report a finish as well.
    EXPECT_EQ(finished, std::vector<int32_t>{1});
    ASSERT_FALSE(Warnings().empty());
    EXPECT_NE(Warnings().back().find("Could not save data to file '" + SavePath(2).string() + "'"),
              std::string::npos);
    std::ifstream in(SavePath(1), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

TEST_F(SaveSystemTest, UnreadableSavesFailTheLoadAndChangeNothing) {
    ASSERT_TRUE(save->SaveGame(1));
    TickUntilSaved();
    std::string good;
    {
        std::ifstream in(SavePath(1), std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t divider = good.find("||");
    ASSERT_NE(divider, std::string::npos);
    LevelStorage& storage = *KickStarter::levelStorage();
    // Gives the storage at least one stored scene, so that the unchanged count checked after each
    // failed load means something.
    storage.StoreCurrentLevelData();
    const size_t storedScenes = storage.allLevelData.size();
    ASSERT_GT(storedScenes, 0u);
    // Set after the good save was written, so a load that applied part of its data could show
    // here.
    Global(0).SetIntegerValue(42);

    // The cuts are made from the good file. With the divider at 100 and a size of 302, the main
    // part is cut at 50 and the scene part at 102 + 100 = 202. The last case keeps a complete main
    // part, so it shows that the scene part is read before anything is applied.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"garbage", "not a save at all"},
        {"main part cut", good.substr(0, divider / 2)},
        {"scene part cut", good.substr(0, divider + 2 + (good.size() - divider - 2) / 2)},
    };
    int32_t expectedFailures = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        { std::ofstream(SavePath(2), std::ios::binary) << c.text; }
        save->GatherSaveFiles();
        ASSERT_TRUE(save->DoesSaveExist(2)) << "listing reads no contents";
        EXPECT_FALSE(save->LoadGame(2));
        // Each bad file adds exactly one failure report, and the earlier ones stay in the list.
        EXPECT_EQ(static_cast<int32_t>(loadsFailed.size()), ++expectedFailures);
        EXPECT_EQ(loadsFinished, 0);
        EXPECT_EQ(Global(0).IntegerValue(), 42);
        EXPECT_EQ(storage.allLevelData.size(), storedScenes);
        EXPECT_EQ(save->loadingGame(), LoadingGame::No);
    }
    // The good save still loads.
    EXPECT_TRUE(save->LoadGame(1));
    EXPECT_EQ(loadsFinished, 1);

    EXPECT_FALSE(save->LoadGame(7));
    EXPECT_EQ(Warnings().back(), "Could not load game: file with ID 7 does not exist.");
    // Makes sure no autosave exists; removing a file that is not there is no error. The missing
    // autosave has a message of its own, without an ID.
    fs::remove(SavePath(0));
    EXPECT_FALSE(save->LoadAutoSave());
    EXPECT_EQ(Warnings().back(), "Could not load autosave - file does not exist.");
}

TEST_F(SaveSystemTest, ASaveWithoutAPlayerRecordLoadsInPlace) {
    const int32_t scene = Engine::SceneWorld::Get().ActiveScene()->BuildIndex();
    // With no player record the save names no scene to go to, so the load has to stay in the
    // active one.
    SaveData noPlayers;
    noPlayers.mainData.runtimeVariablesData = "0:31";
    const SaveFile file(3, 0, "Save 3", SavePath(3).string(), "", 0);
    // Hands the text over directly; the path in the SaveFile is never written by this test.
    ASSERT_TRUE(save->ReceiveDataToLoad(
        file, SaveFileText::Create(noPlayers, {}, *SaveSystem::FileFormatHandler())));
    EXPECT_EQ(loadsFinished, 1);
    EXPECT_TRUE(loadsFailed.empty());
    EXPECT_EQ(save->loadingGame(), LoadingGame::No);
    // Gives a scene change that was wrongly asked for the frames to show itself.
    Tick(2);
    EXPECT_EQ(Engine::SceneWorld::Get().ActiveScene()->BuildIndex(), scene);
}

TEST_F(SaveSystemTest, EndingTheGameByLoadingTheAutosaveLoadsIt) {
    Global(0).SetIntegerValue(5);
    ASSERT_TRUE(save->SaveAutoSave());
    TickUntilSaved();
    Global(0).SetIntegerValue(6);
    ActionEndGame end;
    end.endGameType = ActionEndGame::Vela_EndGameType::LoadAutosave;
    // Saved at 5 and changed to 6, the variable is back at 5 after this single Run, with no frames
    // in between.
    end.Run();
    EXPECT_EQ(loadsFinished, 1);
    EXPECT_EQ(Global(0).IntegerValue(), 5);

    // With the file gone the same action must report a failed load for ID 0 instead.
    save->DeleteSave(0);
    end.Run();
    EXPECT_EQ(loadsFailed, std::vector<int32_t>{0});
    EXPECT_EQ(Warnings().back(), "Could not load autosave - file does not exist.");
}

// Runs the action as its list would until it ends (paced frames, as TickUntilSaved); the
// frames it waited.
int RunUntilEnded(Action& action, const std::function<void()>& tick) {
    // An action that ends in this first Run gives 0, which a test below uses to show that a load
    // in place needs no frame.
    action.Run();
    int frames = 0;
    while (action.isRunning && frames < 10000) {
        tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        action.Run();
        ++frames;
    }
    return frames;
}

TEST_F(SaveSystemTest, TheSaveActionWaitsForItsSaveAndEndsAtOnceWhenRefusedOrMissing) {
    using Handling = ActionSaveHandle::SaveHandling;
    using Select = ActionSaveHandle::SelectSaveType;
    save->settings.saveWithThreading = true;
    // Wraps the fixture's Tick so that the free function above can advance frames.
    const auto tick = [this] { Tick(); };

    ActionSaveHandle overwrite;
    overwrite.saveHandling = Handling::OverwriteExistingSave;
    overwrite.selectSaveType = Select::SetSaveID;
    overwrite.saveIndex = 2;
    // While its save is in progress the action returns a pause time and stays running, which asks
    // its list to run it again. Once the save has ended the next Run returns 0 and clears
    // isRunning.
    EXPECT_EQ(overwrite.Run(), Action::defaultPauseTime);
    EXPECT_TRUE(overwrite.isRunning);
    TickUntilSaved();
    EXPECT_EQ(overwrite.Run(), 0.0f);
    EXPECT_FALSE(overwrite.isRunning);
    EXPECT_EQ(finished, std::vector<int32_t>{2});

    // A new save labelled from a global String variable.
    Global(1).SetTextValue("By the lockers");
    ActionSaveHandle saveNew;
    saveNew.saveHandling = Handling::SaveNewGame;
    saveNew.selectSaveType = Select::SetSlotIndex;
    saveNew.updateLabel = true;
    saveNew.customLabel = true;
    saveNew.varID = 1;
    RunUntilEnded(saveNew, tick);
    EXPECT_FALSE(saveNew.isRunning);
    // Checked before finished[1] is used: the new save's ID is chosen by the system and known only
    // from its event.
    ASSERT_EQ(finished.size(), 2u);
    ASSERT_NE(save->GetSaveFile(finished[1]), nullptr);
    EXPECT_EQ(save->GetSaveFile(finished[1])->label, "By the lockers");

    // Refused at the limit: it ends in the same run, never waiting.
    save->settings.maxSaves = 2;
    // Copies an action that has already ended, changing only the ID. Two saves exist, the limit is
    // 2 and 7 is not among them, so this would be a third.
    ActionSaveHandle refused = overwrite;
    refused.saveIndex = 7;
    EXPECT_EQ(refused.Run(), 0.0f);
    EXPECT_FALSE(refused.isRunning);
    EXPECT_EQ(failed, std::vector<int32_t>{7});

    ActionSaveHandle loadMissing;
    loadMissing.saveHandling = Handling::LoadGame;
    loadMissing.selectSaveType = Select::SetSaveID;
    loadMissing.saveIndex = 9;
    EXPECT_EQ(loadMissing.Run(), 0.0f);
    EXPECT_FALSE(loadMissing.isRunning);
    // From here saveIndex is a position in the list rather than a save ID, so 5 is out of range
    // with two saves found.
    loadMissing.selectSaveType = Select::SetSlotIndex;
    loadMissing.saveIndex = 5;
    EXPECT_EQ(loadMissing.Run(), 0.0f);
    EXPECT_EQ(LastWarning(), "Can't select save slot 5 because only 2 have been found!");
    loadMissing.selectSaveType = Select::SlotIndexFromVariable;
    // No variable has this ID, so the action ends with a warning before it has a slot to load.
    loadMissing.slotVarID = 999;
    EXPECT_EQ(loadMissing.Run(), 0.0f);
    EXPECT_EQ(LastWarning(), "Could not get save slot index - no variable found.");

    // A load in place is reported in the same run.
    ActionSaveHandle load = loadMissing;
    load.selectSaveType = Select::SetSaveID;
    load.saveIndex = 2;
    EXPECT_EQ(RunUntilEnded(load, tick), 0);
    EXPECT_EQ(loadsFinished, 1);
}

TEST_F(SaveSystemTest, ManagingSavesRenamesFromAVariableAndDeletesButKeepsTheAutosavesLabel) {
    ASSERT_TRUE(save->SaveAutoSave());
    ASSERT_TRUE(save->SaveGame(3));
    TickUntilSaved();
    // The colon is deliberate: stored labels use one between ID and label, so it must survive
    // being written and read again.
    Global(1).SetTextValue("Gym: last chance");
    ActionManageSaves rename;
    rename.manageSaveType = ActionManageSaves::ManageSaveType::RenameSave;
    rename.selectSaveType = ActionSaveHandle::SelectSaveType::SetSaveID;
    rename.saveIndex = 3;
    rename.varID = 1;
    rename.Run();
    save->GatherSaveFiles();
    ASSERT_NE(save->GetSaveFile(3), nullptr);
    EXPECT_EQ(save->GetSaveFile(3)->label, "Gym: last chance")
        << "the label outlives a new listing";

    // The action still carries the new label from the variable, yet the autosave must keep its
    // own.
    rename.selectSaveType = ActionSaveHandle::SelectSaveType::Autosave;
    rename.Run();
    EXPECT_EQ(LastWarning(), "The Autosave file cannot be renamed.");
    EXPECT_EQ(save->GetSaveFile(0)->label, "Autosave");

    ActionManageSaves remove;
    remove.manageSaveType = ActionManageSaves::ManageSaveType::DeleteSave;
    remove.selectSaveType = ActionSaveHandle::SelectSaveType::SetSlotIndex;
    // A position, not an ID: the list holds 0 and 3, so position 1 is save 3.
    remove.saveIndex = 1;
    remove.Run();
    EXPECT_FALSE(save->DoesSaveExist(3));
    EXPECT_FALSE(fs::exists(SavePath(3)));
    EXPECT_TRUE(save->DoesSaveExist(0));
}

// Two scenes: Rooms (0) and Hall (1).
class SaveSystemScenesTest : public SaveSystemTest {
protected:
    // Uses its own content root for the second scene, with the base fixture's root and its
    // fallbacks behind it.
    std::string RootName() const override { return "savesystem"; }
    std::vector<std::string> FallbackRoots() const override {
        return {"save", "inventory", "persistent-engine", "shared"};
    }
    int32_t ActiveIndex() const { return Engine::SceneWorld::Get().ActiveScene()->BuildIndex(); }
    void TickUntilLoaded() {
        // Counts frames without pausing, unlike TickUntilSaved, and gives up after 100.
        for (int frame = 0; frame < 100 && save->loadingGame() != LoadingGame::No; ++frame) {
            Tick();
        }
        ASSERT_EQ(save->loadingGame(), LoadingGame::No);
    }
};

TEST_F(SaveSystemScenesTest, ASaveAskedForDuringALoadWaitsAndStoresTheLoadedState) {
    Global(0).SetIntegerValue(1);
    ASSERT_TRUE(save->SaveGame(1));
    TickUntilSaved();
    ASSERT_TRUE(Load("Hall"));
    Tick();
    ASSERT_EQ(ActiveIndex(), 1);
    Global(0).SetIntegerValue(2);

    ASSERT_TRUE(save->LoadGame(1));
    // The save belongs to Rooms while Hall is active, so LoadGame returns with the scene change
    // still to come.
    EXPECT_EQ(save->loadingGame(), LoadingGame::InNewScene);
    // Accepted during the load but held until it has ended. It must therefore store the 1 that the
    // load brings back, not the 2 that is live at this moment.
    ASSERT_TRUE(save->SaveGame(2));
    TickUntilLoaded();
    TickUntilSaved();
    EXPECT_EQ(ActiveIndex(), 0);
    EXPECT_EQ(loadsFinished, 1);
    EXPECT_EQ(Global(0).IntegerValue(), 1);
    EXPECT_EQ(finished, (std::vector<int32_t>{1, 2}));

    // A value that neither save holds, so the 1 below can only come from the second save.
    Global(0).SetIntegerValue(3);
    ASSERT_TRUE(save->LoadGame(2));
    TickUntilLoaded();
    EXPECT_EQ(Global(0).IntegerValue(), 1) << "the second save holds the loaded state";
}

TEST_F(SaveSystemScenesTest, ALoadIntoAnotherSceneArrivesOnceAsALoad) {
    ASSERT_TRUE(save->SaveGame(1));
    TickUntilSaved();
    std::vector<LoadingGame> arrivals;
    int starts = 0;
    // Both subscriptions refer to the locals above. Being declared after them they are destroyed
    // first, so no callback can reach a counter that is gone.
    auto onArrival =
        EventManager::OnAfterChangeScene.Add([&](LoadingGame state) { arrivals.push_back(state); });
    auto onStart = EventManager::OnStartScene.Add([&] { ++starts; });
    for (const bool async : {false, true}) {
        KickStarter::settingsManager()->useAsyncLoading = async;
        arrivals.clear();
        starts = 0;
        ASSERT_TRUE(Load("Hall"));
        Tick();
        // Going to Hall raises these events as well, so the counters are cleared again just before
        // the load under test.
        arrivals.clear();
        starts = 0;
        ASSERT_TRUE(save->LoadGame(1));
        TickUntilLoaded();
        // Extra frames after the load has ended, in which a second arrival or a late start would
        // show.
        Tick(5);
        EXPECT_EQ(ActiveIndex(), 0) << "async " << async;
        EXPECT_EQ(arrivals, std::vector<LoadingGame>{LoadingGame::InNewScene}) << "async " << async;
        EXPECT_EQ(starts, 0) << "a load runs the load logic, never the start logic";
    }
}

TEST_F(SaveSystemScenesTest, ASaveOfASceneNotInTheBuildFailsBeforeChangingAnything) {
    SaveData elsewhere;
    elsewhere.mainData.runtimeVariablesData = "0:77";
    PlayerData record;
    // Only scenes 0 and 1 are in this content root, so 7 cannot be loaded.
    record.currentScene = 7;
    elsewhere.playerData.push_back(record);
    Global(0).SetIntegerValue(5);
    const SaveFile file(4, 0, "Save 4", SavePath(4).string(), "", 0);
    EXPECT_FALSE(save->ReceiveDataToLoad(
        file, SaveFileText::Create(elsewhere, {}, *SaveSystem::FileFormatHandler())));
    EXPECT_EQ(loadsFailed, std::vector<int32_t>{4});
    EXPECT_EQ(LastWarning(), "Could not load game: its scene 7 is not in the build.");
    // The save carries 77 for this variable; 5 shows that the scene was checked before the
    // variables were applied.
    EXPECT_EQ(Global(0).IntegerValue(), 5);
    EXPECT_EQ(save->loadingGame(), LoadingGame::No);
    EXPECT_EQ(ActiveIndex(), 0);
    // Nothing is held back.
    ASSERT_TRUE(save->SaveGame(1));
    TickUntilSaved();
    EXPECT_EQ(finished, std::vector<int32_t>{1});
}

TEST_F(SaveSystemTest, AListThatAsksForAnAutosaveGetsOne) {
    // The hook must be set before it can be called. ActionListManager reaches the save system
    // through it.
    ASSERT_TRUE(ActionListManager::autosave);
    ActionListManager::autosave();
    TickUntilSaved();
    EXPECT_EQ(finished, std::vector<int32_t>{0});
    EXPECT_TRUE(fs::exists(SavePath(0)));
}

TEST_F(SaveSystemTest, TheSaveCheckCountsSavesAndFindsEmptySlots) {
    using Check = ActionSaveCheck::SaveCheck;
    ASSERT_TRUE(save->SaveAutoSave());
    ASSERT_TRUE(save->SaveGame(4));
    TickUntilSaved();
    // The saves are 0 and 4, so the count is 2 with the autosave and 1 without. By ID, 4 is taken
    // and 3 is empty. By position in the list, 1 is taken, being save 4, and 2 lies past the end.
    const struct {
        Check check;
        bool includeAutoSaves;
        bool byIndex;
        int32_t index;
        ActionSaveCheck::IntCondition condition;
        int32_t value;
        bool expected;
    } cases[] = {
        {Check::NumberOfSaveGames, true, false, 0, ActionSaveCheck::IntCondition::EqualTo, 2, true},
        {Check::NumberOfSaveGames, false, false, 0, ActionSaveCheck::IntCondition::EqualTo, 1,
         true},
        {Check::NumberOfSaveGames, true, false, 0, ActionSaveCheck::IntCondition::MoreThan, 2,
         false},
        {Check::IsSlotEmpty, true, false, 4, {}, 0, false},
        {Check::IsSlotEmpty, true, false, 3, {}, 0, true},
        {Check::IsSlotEmpty, true, true, 1, {}, 0, false},
        {Check::IsSlotEmpty, true, true, 2, {}, 0, true},
        {Check::IsSavingPossible, true, false, 0, {}, 0, true},
    };
    for (const auto& c : cases) {
        ActionSaveCheck check;
        check.saveCheck = c.check;
        check.includeAutoSaves = c.includeAutoSaves;
        check.checkByElementIndex = c.byIndex;
        check.saveIndex = c.index;
        check.intCondition = c.condition;
        check.intValue = c.value;
        EXPECT_EQ(check.CheckCondition(), c.expected)
            << static_cast<int>(c.check) << " " << c.index << " " << c.value;
    }
}

TEST_F(SaveSystemTest, ScreenshotsAreWrittenBesideTheirSavesAndGoWithThem) {
    save->settings.saveScreenshots = SaveScreenshots::ExceptWhenAutosaving;
    // Built again because the handler takes the settings, and the screenshot choice has just
    // changed.
    save->SetSaveFileHandler(Handler(folder));
    int32_t captures = 0;
    // The main camera is asked for; its viewport is what the capture cuts out of the frame.
    auto* camera = World().CreateObject("Shot camera")->AddComponent<Engine::Camera>();
    camera->isMain = true;
    camera->viewportRect = {0.25f, 0, 0.5f, 1};
    // Takes the place of a real capture: it counts its calls, checks which camera it was given and
    // fills a small image of one colour.
    save->cameraCapture = [&captures, camera](const Engine::Camera& shot, Engine::Image& out) {
        ++captures;
        EXPECT_EQ(&shot, camera);
        out.Resize(16, 8, 200, 30, 30);
        return true;
    };
    ASSERT_TRUE(save->SaveAutoSave());
    ASSERT_TRUE(save->SaveGame(1));
    TickUntilSaved();
    EXPECT_EQ(captures, 1) << "none is taken for the autosave";
    EXPECT_FALSE(fs::exists(folder / "test_0.jpg"));
    Engine::Image shot;
    ASSERT_TRUE(Engine::ReadImageFile((folder / "test_1.jpg").string(), shot));
    // Only the size is compared: JPEG is lossy, so the colours need not come back exactly.
    EXPECT_EQ(shot.width, 16);
    EXPECT_EQ(shot.height, 8);
    EXPECT_EQ(save->GetSaveFile(1)->screenshotFilename, (folder / "test_1.jpg").string());

    // A capture that fails leaves the save without a screenshot, and the save still ends well.
    save->cameraCapture = [](const Engine::Camera&, Engine::Image&) { return false; };
    ASSERT_TRUE(save->SaveGame(2));
    TickUntilSaved();
    EXPECT_FALSE(fs::exists(folder / "test_2.jpg"));

    // Without a main camera there is nothing to take the shot of.
    Engine::DestroyNow(&camera->Owner());
    // A fresh capture, so the warning found below comes from this save and not from an earlier
    // one.
    log = std::make_unique<Engine::LogCapture>();
    ASSERT_TRUE(save->SaveGame(3));
    TickUntilSaved();
    EXPECT_FALSE(fs::exists(folder / "test_3.jpg"));
    EXPECT_TRUE(log->Contains(
        Engine::LogSeverity::Warning,
        "Cannot take screenshot - no main Camera found!" + std::string(VelaDebug::kSuffix)));
    // All four saves finished, those without a screenshot included: a missing picture never fails
    // the save.
    EXPECT_EQ(finished, (std::vector<int32_t>{0, 1, 2, 3}));

    save->DeleteSave(1);
    EXPECT_FALSE(fs::exists(folder / "test_1.jpg"));
    // The save system is not owned by this test, so the hook is taken out before the fixture is
    // torn down.
    save->cameraCapture = nullptr;
}

TEST_F(SaveSystemTest, DeletingASaveRemovesItsFileAndListing) {
    ASSERT_TRUE(save->SaveGame(4));
    TickUntilSaved();
    ASSERT_TRUE(save->DoesSaveExist(4));
    save->DeleteSave(4);
    EXPECT_FALSE(save->DoesSaveExist(4));
    EXPECT_FALSE(fs::exists(SavePath(4)));
    // Renaming a save that was deleted, or one that never existed, must not put an entry back in
    // the list.
    save->RenameSaveByID("", 4);
    save->RenameSave("Nothing", 9);
    EXPECT_TRUE(save->foundSaveFiles.empty());
}

}  // namespace
