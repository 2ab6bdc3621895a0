/*
 * Runs saving, loading, player switching and the list of saves. A save request is queued, and
 * StartNextSave then copies the live records into one SaveOperation at a time, whose end
 * FinishSave reports from the main thread. A load reads and checks the whole text before it
 * replaces any records; InitAfterLoad then restores the game, at once in the same scene or after
 * the new scene has arrived. The member loadingGame_ ties the two together: while it is not No,
 * queued saves wait and further loads are refused. foundSaveFiles is rebuilt from the file handler
 * on each gathering, with the kept labels laid over it.
 */
#include "velakit/save/SaveSystem.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/Runtime.h"
#include "engine/content/Instantiate.h"
#include "engine/core/NumberText.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneWorld.h"
#include "engine/storage/AtomicFile.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/characters/Player.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/inventory/InvCollection.h"
#include "velakit/inventory/RuntimeInventory.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/options/Options.h"
#include "velakit/save/FileFormatHandler_Binary.h"
#include "velakit/save/LevelStorage.h"
#include "velakit/save/MainDataExchange.h"
#include "velakit/save/SaveFileHandler_SystemFile.h"
#include "velakit/save/SaveFileText.h"
#include "velakit/save/SaveOperation.h"
#include "velakit/scenes/SceneChanger.h"
#include "velakit/scenes/SceneSettings.h"

namespace Vela {
namespace {

// A static inside a function is built on first use, so the format can be chosen from any other
// start-up code. It is returned by reference because the setter assigns through it; null means the
// Binary default.
std::shared_ptr<const iFileFormatHandler>& FileFormatOverride() {
    static std::shared_ptr<const iFileFormatHandler> handler;
    return handler;
}

// Null here means that the options use whatever format the saves use.
std::shared_ptr<const iFileFormatHandler>& OptionsFileFormatOverride() {
    static std::shared_ptr<const iFileFormatHandler> handler;
    return handler;
}

// Gives -1 without an active scene, which matches no scene index of 0 or above.
int32_t ActiveSceneIndex() {
    const Engine::Scene* active = Engine::SceneWorld::Get().ActiveScene();
    return active != nullptr ? active->BuildIndex() : -1;
}

// The SaveFile pointer is null for Before and Fail. For After it points at a local copy in
// FinishSave, so a listener must not keep it beyond the call.
void RaiseOnSave(FileAccessState state, int32_t saveID, SaveFile* saveFile) {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnSave(state, saveID, saveFile);
    }
}

void RaiseOnLoad(FileAccessState state, int32_t saveID, SaveFile* saveFile) {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnLoad(state, saveID, saveFile);
    }
}

// Of the rotation just the turn around Y is kept, and LoadCharacterData puts back exactly that.
// Without a level storage the record still gets place and speeds.
void SaveCharacterData(PlayerData& record, const Player& player) {
    const Engine::Vector3 position = player.Position();
    record.playerLocX = position.x;
    record.playerLocY = position.y;
    record.playerLocZ = position.z;
    record.playerRotY = player.GetTransform().EulerAngles().y;
    record.playerWalkSpeed = player.walkSpeed;
    record.playerRunSpeed = player.runSpeed;
    if (LevelStorage* storage = KickStarter::levelStorage()) {
        storage->SavePlayerData(player, record);
    }
}

// A record in scene 2 that moves to 5 ends with previous 2 and current 5. A second call with 5
// changes nothing, which keeps the previous scene from being overwritten with the current one.
void MoveRecordTo(PlayerData& record, int32_t sceneIndex) {
    if (record.currentScene != sceneIndex) {
        record.previousScene = record.currentScene;
        record.previousSceneName = record.currentSceneName;
        record.currentScene = sceneIndex;
        const SceneChanger* changer = KickStarter::sceneChanger();
        record.currentSceneName = changer != nullptr ? changer->IndexToName(sceneIndex) : "";
    }
}

// Every player instance in the loaded scenes, hidden ones too, as handles: spawning and
// destroying players while walking them must not leave a dangling entry.
std::vector<Engine::Ref<Player>> PlayerInstances() {
    std::vector<Player*> found;
    Engine::SceneWorld::Get().FindAll(found, true);
    return {found.begin(), found.end()};
}

// Null means that no loaded scene has that index.
Engine::Scene* LoadedScene(int32_t sceneIndex) {
    for (Engine::Scene* scene : Engine::SceneWorld::Get().LoadedScenes()) {
        if (scene->BuildIndex() == sceneIndex) {
            return scene;
        }
    }
    return nullptr;
}

// A scene counts as shown when it is the active one or is open as a sub-scene.
bool IsSceneShown(int32_t sceneIndex) {
    if (sceneIndex == ActiveSceneIndex()) {
        return true;
    }
    const SceneChanger* changer = KickStarter::sceneChanger();
    return changer != nullptr && sceneIndex >= 0 && changer->GetSubScene(sceneIndex) != nullptr;
}

}  // namespace

// Both are defined here, where SaveOperation is a complete type, because destroying the unique_ptr
// to it requires that.
SaveSystem::SaveSystem() = default;
SaveSystem::~SaveSystem() = default;

// Set-up -------------------------------------------------------------------------------------

void SaveSystem::OnEnable() {
    // A path that is already set is kept, so enabling again neither changes the folder nor repeats
    // the clean-up below.
    if (persistentDataPath_.empty() && Engine::Runtime::Exists()) {
        persistentDataPath_ = Engine::Runtime::Get().Config().dataDir.string();
        // Writes that a crash cut short leave their temporary files; the saves are whole.
        if (!persistentDataPath_.empty()) {
            Engine::AtomicFile::RemoveLeftovers(persistentDataPath_);
        }
    }
    // Players whose records name the newly opened scene appear with it. The callback captures
    // this, so the subscription is kept in a member and dropped in OnDisable.
    addSubScene_ = EventManager::OnAddSubScene.Add([this](SubScene*) { SpawnAllPlayers(); });
    // Through the hub, so the seam never holds on to a save system that is gone.
    ActionListManager::autosave = [] {
        if (SaveSystem* save = KickStarter::saveSystem()) {
            save->SaveAutoSave();
        }
    };
}

void SaveSystem::OnDisable() {
    addSubScene_.Reset();
    ActionListManager::autosave = nullptr;
}

// Builds a new handler on each call, so a change of settings, format or profile use takes effect
// with the next one. A save under way holds its own shared pointer and is not affected. An
// override replaces all of this.
std::shared_ptr<iSaveFileHandler> SaveSystem::SaveFileHandler() {
    if (saveFileHandlerOverride_) {
        return saveFileHandlerOverride_;
    }
    return std::make_shared<SaveFileHandler_SystemFile>(
        persistentDataPath_, settings, FileFormatHandler()->GetSaveExtension(), UsesProfiles());
}

bool SaveSystem::UsesProfiles() {
    const Options* options = KickStarter::options();
    return options != nullptr && options->settings.useProfiles;
}

// Without profiles every save belongs to profile 0.
int32_t SaveSystem::ActiveProfileID() {
    return UsesProfiles() ? Options::GetActiveProfileID() : 0;
}

// The active profile's own value counts when its options are loaded; the member stands in when
// they are not.
int32_t SaveSystem::LastSaveID() const {
    const OptionsData* profile = Options::optionsData();
    return profile != nullptr ? profile->lastSaveID : lastSaveID_;
}

void SaveSystem::SetLastSaveID(int32_t saveID) {
    lastSaveID_ = saveID;
    OptionsData* profile = Options::optionsData();
    // The options are written just when the value changes, so saving to the same slot again does
    // not write them again.
    if (profile != nullptr && profile->lastSaveID != saveID) {
        profile->lastSaveID = saveID;
        Options::SavePrefs(false);
    }
}

void SaveSystem::SetSaveFileHandler(std::shared_ptr<iSaveFileHandler> handler) {
    saveFileHandlerOverride_ = std::move(handler);
}

// Saving -------------------------------------------------------------------------------------

bool SaveSystem::SaveAutoSave() {
    // Slot 0 is the autosave. The empty label with overwriting on gives it a new default label
    // each time.
    return SaveSaveGame(0, true, {});
}

bool SaveSystem::SaveNewGame(bool overwriteLabel, const std::string& newLabel) {
    // The list is refreshed first, so the choice of a free slot rests on the files that exist now.
    GatherSaveFiles();
    const int32_t saveID = ChooseNewSaveID(ListedAndPendingIDs());
    if (saveID < 0) {
        VelaDebug::LogWarning("Cannot save - every save slot from 1 to " +
                              std::to_string(kMaxSaveSlots - 1) + " is in use.");
        RaiseOnSave(FileAccessState::Fail, -1, nullptr);
        return false;
    }
    return SaveSaveGame(saveID, overwriteLabel, newLabel);
}

// The ID -1 asks for a new slot. Other negative IDs go on to SaveSaveGame, which refuses them.
bool SaveSystem::SaveGame(int32_t saveID, bool overwriteLabel, const std::string& newLabel) {
    if (saveID == -1) {
        return SaveNewGame(overwriteLabel, newLabel);
    }
    return SaveSaveGame(saveID, overwriteLabel, newLabel);
}

// Saves that are queued or being written are not listed yet. Without them, two new saves in quick
// succession would pick the same slot.
std::vector<int32_t> SaveSystem::ListedAndPendingIDs() const {
    std::vector<int32_t> ids;
    for (const SaveFile& saveFile : foundSaveFiles) {
        ids.push_back(saveFile.saveID);
    }
    for (const SaveRequest& request : queuedSaves_) {
        ids.push_back(request.saveID);
    }
    if (saveOperation_) {
        ids.push_back(saveOperation_->RequestedSave().saveID);
    }
    return ids;
}

int32_t SaveSystem::ChooseNewSaveID(std::vector<int32_t> taken) {
    // The walk below expects each entry to be larger than the one before, so the IDs are sorted
    // and duplicates dropped. The list is taken by value, which leaves the caller's order alone.
    std::sort(taken.begin(), taken.end());
    taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
    // Slot 0 is kept for the autosave, so the first new save gets 1.
    if (taken.empty()) {
        return 1;
    }
    // Finds the end of the unbroken run that starts at the lowest ID. For 0, 1, 3 the candidate
    // goes from 1 to 2 and stops, as 3 is not 2. For 3, 4 the result is 5, although 1 is free.
    int32_t candidate = taken.front() + 1;
    for (size_t i = 1; i < taken.size() && taken[i] == candidate; ++i) {
        candidate = taken[i] + 1;
    }
    if (candidate > 0 && candidate < kMaxSaveSlots) {
        return candidate;
    }
    // Past the last listed slot: a lower gap, never an ID that would not be listed.
    for (int32_t saveID = 1; saveID < kMaxSaveSlots; ++saveID) {
        // The binary search relies on the sorting above.
        if (!std::binary_search(taken.begin(), taken.end(), saveID)) {
            return saveID;
        }
    }
    return -1;
}

// True means that the request was accepted. Whether the file was written comes later with the
// After or Fail event, or before the return when the save runs without a thread.
bool SaveSystem::SaveSaveGame(int32_t saveID, bool overwriteLabel, const std::string& newLabel) {
    if (saveID < 0) {
        VelaDebug::LogWarning("Cannot save - save ID " + std::to_string(saveID) + " is negative.");
        RaiseOnSave(FileAccessState::Fail, saveID, nullptr);
        return false;
    }
    GatherSaveFiles();
    const std::vector<int32_t> ids = ListedAndPendingIDs();
    const bool exists = std::find(ids.begin(), ids.end(), saveID) != ids.end();
    // Writing over a slot that exists is allowed even when the list is full; the limit applies to
    // new slots.
    if (!exists && static_cast<int32_t>(ids.size()) >= settings.maxSaves) {
        VelaDebug::LogWarning(
            "Cannot save - maximum number of save files has already been reached.");
        RaiseOnSave(FileAccessState::Fail, saveID, nullptr);
        return false;
    }
    // Before is raised when the request is queued, which can be some time before the write if a
    // load or another save is in the way.
    RaiseOnSave(FileAccessState::Before, saveID, nullptr);
    queuedSaves_.push_back({saveID, overwriteLabel, newLabel});
    if (loadingGame_ != LoadingGame::No) {
        VelaDebug::Log("Delaying request to save due to the game currently loading.");
    }
    // Starts the request at once if nothing is in the way. Otherwise it stays queued, and OnUpdate
    // tries again on later frames.
    StartNextSave();
    return true;
}

// Blocks until the save under way has been written and reported, then goes on with the next.
// Requests held back by a load stay queued, since StartNextSave does nothing until the load is
// over.
void SaveSystem::CompleteSaves() {
    while (saveOperation_) {
        saveOperation_->Wait();
        FinishSave();
        StartNextSave();
    }
}

// A request that is still waiting counts as saving, not just one being written.
bool SaveSystem::IsSaving() const {
    return saveOperation_ != nullptr || !queuedSaves_.empty();
}

void SaveSystem::StartNextSave() {
    // One save runs at a time. None starts during a load, because the records and the scene may
    // then belong to different states of the game.
    if (saveOperation_ || queuedSaves_.empty() || loadingGame_ != LoadingGame::No) {
        return;
    }
    // Moved out first, because the pop destroys the queue's entry.
    const SaveRequest request = std::move(queuedSaves_.front());
    queuedSaves_.pop_front();

    std::shared_ptr<iSaveFileHandler> handler = SaveFileHandler();
    // An empty label tells FinishSave to leave the slot's kept label as it is.
    std::string label;
    if (request.overwriteLabel) {
        label = request.newLabel.empty() ? handler->GetDefaultSaveLabel(request.saveID)
                                         : request.newLabel;
    }
    // Everything the worker needs is read here, on the main thread, and copied.
    SaveOperation::Job job;
    // The file names stay empty, so the system file handler works the path out from the IDs.
    job.requestedSave = SaveFile(request.saveID, ActiveProfileID(), std::move(label), {}, {}, 0);
    // Has to run while this function still holds the handler, which moves into the job further
    // down.
    SaveScreenshot(*handler, job.requestedSave);
    LevelStorage* storage = KickStarter::levelStorage();
    if (storage != nullptr) {
        // The open scenes are stored before allLevelData is copied, or the file would hold their
        // older state.
        storage->StoreAllOpenLevelData();
        storage->SavePersistentData(saveData.mainData);
        job.levels = storage->allLevelData;
    }
    // The player records are brought up to date in saveData before it is copied into the job.
    // Passing false below leaves the other characters on their paths, since a save must not
    // disturb the game.
    SaveCurrentPlayerData();
    SaveNonPlayerData(false);
    // The main data goes in by move and comes back filled, so what SavePersistentData wrote above
    // goes in with it.
    saveData.mainData = MainDataExchange::Gather(std::move(saveData.mainData));
    job.saveData = saveData;
    job.format = FileFormatHandler();
    job.handler = std::move(handler);
    saveOperation_ = std::make_unique<SaveOperation>(std::move(job), settings.saveWithThreading);
    // An operation without a worker has already ended inside its constructor, so it is reported
    // now and not on the next frame.
    if (saveOperation_->Poll() != SaveOperation::State::Running) {
        FinishSave();
    }
}

void SaveSystem::SaveScreenshot(iSaveFileHandler& handler, const SaveFile& saveFile) {
    // Does nothing without a capture function, so a game that sets none saves without pictures.
    if (!settings.SavesScreenshot(saveFile.saveID) || !cameraCapture) {
        return;
    }
    // The shot is what the player saw of the game: the main camera's rectangle, not the whole
    // window, and without the menus over it.
    const Engine::Camera* camera = KickStarter::CameraMain();
    if (camera == nullptr) {
        VelaDebug::LogWarning("Cannot take screenshot - no main Camera found!");
        return;
    }
    // From here on there is no early return, so the flag and the menus are put back even when the
    // capture fails.
    isTakingSaveScreenshot = true;
    PlayerMenus* menus = KickStarter::playerMenus();
    if (menus != nullptr) {
        menus->PreScreenshotBackup();
    }
    Engine::Image screenshot;
    // A failed or empty capture skips the picture; the save itself goes on.
    if (cameraCapture(*camera, screenshot) && !screenshot.Empty()) {
        handler.SaveScreenshot(saveFile, screenshot);
    }
    if (menus != nullptr) {
        menus->PostScreenshotBackup();
    }
    isTakingSaveScreenshot = false;
}

// Must be called once the operation is no longer Running, since its message and result are not
// complete before that.
void SaveSystem::FinishSave() {
    // Taken out of the member before any event is raised, so a listener that asks for another save
    // can start it. The local keeps the operation and its message alive until the end.
    const std::unique_ptr<SaveOperation> operation = std::move(saveOperation_);
    SaveFile requested = operation->RequestedSave();
    if (operation->Poll() != SaveOperation::State::Succeeded) {
        VelaDebug::LogWarning(operation->Message());
        RaiseOnSave(FileAccessState::Fail, requested.saveID, nullptr);
        return;
    }
    VelaDebug::Log(operation->Message());
    // The new file has to be listed before the label can be put on it by ID.
    GatherSaveFiles();
    SaveFile reported = requested;
    // A profile switched to while the save was written must not take its label or ID.
    if (requested.profileID == ActiveProfileID()) {
        SetLastSaveID(requested.saveID);
        if (!requested.label.empty()) {
            RenameSaveByID(requested.label, requested.saveID);
        }
        // The listed entry has the path, time key and label that the request lacks. If it cannot
        // be found, listeners get the request itself.
        if (const SaveFile* listed = GetSaveFile(requested.saveID)) {
            reported = *listed;
        }
    }
    RaiseOnSave(FileAccessState::After, requested.saveID, &reported);
}

void SaveSystem::OnUpdate() {
    // The worker's end is noticed here, so events and list changes happen on the main thread.
    if (saveOperation_ && saveOperation_->Poll() != SaveOperation::State::Running) {
        FinishSave();
    }
    if (loadingGame_ == LoadingGame::InNewScene) {
        const SceneChanger* changer = KickStarter::sceneChanger();
        const bool changing = changer != nullptr && changer->IsLoading();
        // The arrival itself comes on the scene's first frame, from its checker; a change that
        // never arrives must not hold every later save back.
        if (!changing && ++loadWaitFrames_ > kMaxLoadWaitFrames) {
            // Cleared before the event, so a listener that starts another load is not refused.
            loadingGame_ = LoadingGame::No;
            FailLoad(loadingSaveID_, "Could not load game: scene " +
                                         std::to_string(loadTargetScene_) + " did not arrive.");
        }
    }
    // Picks up requests that were held back by a load or by the save that has just ended.
    StartNextSave();
}

// Loading ------------------------------------------------------------------------------------

void SaveSystem::FailLoad(int32_t saveID, const std::string& message) {
    // An empty message raises the event without a warning.
    if (!message.empty()) {
        VelaDebug::LogWarning(message);
    }
    RaiseOnLoad(FileAccessState::Fail, saveID, nullptr);
}

bool SaveSystem::LoadAutoSave() {
    GatherSaveFiles();
    // LoadGame would refuse a missing save as well; checking here gives the warning that names the
    // autosave.
    if (!DoesSaveExist(0)) {
        VelaDebug::LogWarning("Could not load autosave - file does not exist.");
        RaiseOnLoad(FileAccessState::Fail, 0, nullptr);
        return false;
    }
    return LoadGame(0);
}

bool SaveSystem::ContinueGame() {
    GatherSaveFiles();
    // The last used slot counts only if it is still listed; after its deletion the stored ID is -1
    // and the search below takes over.
    int32_t saveID = DoesSaveExist(LastSaveID()) ? LastSaveID() : -1;
    if (saveID < 0) {
        const SaveFile* latest = nullptr;
        for (const SaveFile& saveFile : foundSaveFiles) {
            // A smaller key is a later write, so 199999800 wins over 199999900. The key 0 means
            // that no time is known, as for the autosave, and such entries are passed over.
            if (saveFile.updatedTime != 0 &&
                (latest == nullptr || saveFile.updatedTime < latest->updatedTime)) {
                latest = &saveFile;
            }
        }
        saveID = latest != nullptr ? latest->saveID : -1;
    }
    if (saveID < 0) {
        FailLoad(-1, "Could not continue - no save to continue from.");
        return false;
    }
    return LoadGame(saveID);
}

bool SaveSystem::LoadGame(int32_t saveID) {
    GatherSaveFiles();
    const SaveFile* listed = GetSaveFile(saveID);
    if (listed == nullptr) {
        FailLoad(saveID, "Could not load game: file with ID " + std::to_string(saveID) +
                             " does not exist.");
        return false;
    }
    if (loadingGame_ != LoadingGame::No) {
        FailLoad(saveID, "Could not load game: another load is under way.");
        return false;
    }
    // Copied, because the pointer leads into foundSaveFiles, which a listener can cause to be
    // rebuilt during the load.
    const SaveFile saveFile = *listed;
    const std::optional<std::string> text = SaveFileHandler()->Load(saveFile, true);
    // An unreadable file and a missing one both become an empty text, which ReadSaveText turns
    // into one error.
    return ReceiveDataToLoad(saveFile, text.value_or(std::string()));
}

namespace {

// Both parts of a save text, read; the message names the file and what failed.
struct ReadSave {
    // Set just when everything that was asked for could be read, so testing this one member is
    // enough.
    std::optional<SaveData> main;
    // Stays empty when the scenes were not asked for, which is different from a list with no
    // scenes.
    std::optional<std::vector<SingleLevelData>> levels;
    std::string error;
};

ReadSave ReadSaveText(const SaveFile& saveFile, const std::string& text, bool withScenes) {
    ReadSave read;
    const std::string fileName = "'" + saveFile.fileName + "'";
    if (text.empty()) {
        read.error = "the save file " + fileName + " is empty or cannot be read.";
        return read;
    }
    // The reference outlives the temporary pointer because the format's own static still holds the
    // handler.
    const iFileFormatHandler& format = *SaveSystem::FileFormatHandler();
    ReadResult<SaveData> main = SaveFileText::ExtractMainData(text, format);
    if (!main) {
        read.error = "the save file " + fileName + " cannot be read: " + main.Error();
        return read;
    }
    if (withScenes) {
        ReadResult<std::vector<SingleLevelData>> scenes =
            SaveFileText::ExtractSceneData(text, format);
        if (!scenes) {
            // Taking it as "no scenes" would reset every visited scene.
            read.error =
                "the scenes in the save file " + fileName + " cannot be read: " + scenes.Error();
            return read;
        }
        read.levels = std::move(*scenes);
    }
    // Filled last, so a failure in the scene part leaves main empty and the caller treats the
    // whole save as unreadable.
    read.main = std::move(*main);
    return read;
}

}  // namespace

// Reads the file as a load would, but replaces nothing. The scenes are checked whatever the
// selective load says, and an empty result means that both parts can be read.
std::string SaveSystem::CheckSaveFile(const SaveFile& saveFile) {
    const std::optional<std::string> text = SaveFileHandler()->Load(saveFile, false);
    return ReadSaveText(saveFile, text.value_or(std::string()), true).error;
}

// Works in two halves. Up to the Before event it reads and checks, and a return there leaves the
// game untouched; after it the records are replaced. True means that the load is done or that the
// change of scene was asked for.
bool SaveSystem::ReceiveDataToLoad(const SaveFile& saveFile, const std::string& text) {
    ReadSave read = ReadSaveText(saveFile, text, activeSelectiveLoad.loadSceneObjects);
    if (!read.main) {
        FailLoad(saveFile.saveID, "Could not load game: " + read.error);
        return false;
    }
    std::optional<std::vector<SingleLevelData>> levels = std::move(read.levels);
    std::optional<SaveData> main = std::move(read.main);

    const PlayerData* loadedRecord = FindPlayerRecord(main->playerData, currentPlayerID_);
    // The index is copied out, since the record lies in main, whose contents move into saveData
    // below.
    const int32_t target = loadedRecord != nullptr ? loadedRecord->currentScene : -1;
    // Without a player record there is no scene to go to: restore in place.
    const bool changeScene =
        target >= 0 && target != ActiveSceneIndex() && activeSelectiveLoad.loadScene;
    SceneChanger* changer = KickStarter::sceneChanger();
    // Refused before anything is replaced, so a failed load leaves the game as it was.
    if (changeScene && changer == nullptr) {
        FailLoad(saveFile.saveID, "Load failed - no SceneChanger found.");
        return false;
    }
    // The target comes from the file, so it is checked against the scenes of this build before the
    // changer is asked for it.
    if (changeScene && (!Engine::Runtime::Exists() ||
                        Engine::Runtime::Get().Scenes().EntryByIndex(target) == nullptr)) {
        FailLoad(saveFile.saveID, "Could not load game: its scene " + std::to_string(target) +
                                      " is not in the build.");
        return false;
    }

    // Listeners get a pointer they can write through, so they are given a copy.
    SaveFile reported = saveFile;
    RaiseOnLoad(FileAccessState::Before, saveFile.saveID, &reported);
    saveData = std::move(*main);
    // When the scenes were left out of the load, the stored ones of the running game stay.
    if (levels) {
        if (LevelStorage* storage = KickStarter::levelStorage()) {
            storage->ReplaceAllLevelData(std::move(*levels));
        }
    }
    // Lists that are still running belong to the state being replaced, so they end before anything
    // is restored.
    ActionListManager::KillAll();
    loadingSaveID_ = saveFile.saveID;
    if (changeScene) {
        // Set before the change is asked for, since InitAfterLoad reads it on arrival to tell a
        // load from an ordinary change of scene. The wait counter starts again for each load.
        loadingGame_ = LoadingGame::InNewScene;
        loadTargetScene_ = target;
        loadWaitFrames_ = 0;
        changer->ChangeScene(target, false, false, false);
        return true;
    }
    loadingGame_ = LoadingGame::InSameScene;
    // No scene will arrive to trigger this step, so it is called directly.
    InitAfterLoad();
    return true;
}

void SaveSystem::InitAfterLoad() {
    // The caller (the scene's checker) has already left the loading scene out.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnInitialiseScene();
    }
    // The state is kept in a local and cleared before the restoring, so loads and saves asked for
    // by listeners below are not refused or held back.
    const LoadingGame state = loadingGame_;
    loadingGame_ = LoadingGame::No;
    LevelStorage* storage = KickStarter::levelStorage();
    SceneSettings* scene = KickStarter::sceneSettings();
    switch (state) {
        case LoadingGame::InSameScene:
        case LoadingGame::InNewScene:
            // The players come first, so they stand in the scene before its stored data is
            // returned. The scene's load logic runs last and finds everything in place.
            ReturnPlayerData();
            MainDataExchange::Restore(saveData.mainData, activeSelectiveLoad.loadVariables);
            if (storage != nullptr) {
                storage->LoadPersistentData(saveData.mainData);
                storage->ReturnCurrentLevelData();
            }
            if (scene != nullptr) {
                scene->RunLoadLogic();
            }
            // The event names no save here, so listeners get the ID -1 and no SaveFile.
            RaiseOnLoad(FileAccessState::After, -1, nullptr);
            break;
        case LoadingGame::No:
            // An ordinary arrival: the current player's record moves to this scene, the scene gets
            // back what was stored for it, and its start logic runs in place of its load logic.
            if (PlayerData* record = GetPlayerData(currentPlayerID_)) {
                MoveRecordTo(*record, ActiveSceneIndex());
            }
            if (storage != nullptr) {
                storage->ReturnCurrentLevelData();
            }
            if (scene != nullptr) {
                scene->RunStartLogic();
            }
            break;
        case LoadingGame::JustSwitchingPlayer:
            // After a switch of player just the camera and the sub-scenes come from the record;
            // variables and inventory are not restored here.
            if (const PlayerData* record = GetPlayerData(currentPlayerID_)) {
                ReturnCameraAndSubScenes(*record, true, true, true);
            }
            if (storage != nullptr) {
                storage->ReturnCurrentLevelData();
            }
            if (scene != nullptr) {
                scene->RunLoadLogic();
            }
            break;
    }
    if (EventManager* events = KickStarter::eventManager()) {
        // Passes the local, because the member already says No.
        events->Call_OnAfterChangeScene(state);
    }
    // Saves asked for during the load can start now that the scene is restored.
    StartNextSave();
}

// Players ------------------------------------------------------------------------------------

bool SaveSystem::PlayerSwitchingAllowed() {
    const SettingsManager* settings = KickStarter::settingsManager();
    return settings != nullptr && settings->playerSwitching == PlayerSwitching::Allow;
}

// The pointer leads into the vector, so it must not be kept once a record may be added. With
// switching off, a first record numbered 3 is found even when the current player is 7.
PlayerData* SaveSystem::FindPlayerRecord(std::vector<PlayerData>& records, int32_t playerID) const {
    if (!PlayerSwitchingAllowed() && playerID == currentPlayerID_) {
        // Each scene's own player gets an ID of its own; keyed by ID, the player's record would
        // be lost at every change of scene.
        return records.empty() ? nullptr : &records.front();
    }
    for (PlayerData& record : records) {
        if (record.playerID == playerID) {
            return &record;
        }
    }
    return nullptr;
}

PlayerData* SaveSystem::GetPlayerData(int32_t playerID) {
    return FindPlayerRecord(saveData.playerData, playerID);
}

PlayerData& SaveSystem::PlayerRecord(int32_t playerID) {
    if (PlayerData* record = GetPlayerData(playerID)) {
        // The record found can carry another number when switching is off, so it takes the current
        // one.
        record->playerID = playerID;
        return *record;
    }
    // Adding may move the whole vector, which invalidates references and pointers from earlier
    // lookups.
    PlayerData& record = saveData.playerData.emplace_back();
    record.playerID = playerID;
    return record;
}

void SaveSystem::SaveCurrentPlayerData() {
    // During a switch the current ID already names the incoming player, so saving now would write
    // the outgoing character into the wrong record.
    if (loadingGame_ == LoadingGame::JustSwitchingPlayer) {
        return;
    }
    SavePlayerData(PlayerRecord(currentPlayerID_), KickStarter::player());
}

// Fills the record in turn from the scene, the scene changer, the inventory, the camera and the
// character. A part that is missing leaves its fields as they were, so a null player still gets
// the rest saved.
void SaveSystem::SavePlayerData(PlayerData& record, const Player* player) {
    if (const Engine::Scene* active = Engine::SceneWorld::Get().ActiveScene()) {
        record.currentScene = active->BuildIndex();
        record.currentSceneName = active->name;
    }
    if (const SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->SavePlayerData(record);
    }
    if (const RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
        record.inventoryData = inventory->PlayerInvCollection().GetSaveData();
    }
    if (MainCamera* camera = KickStarter::mainCamera()) {
        record = camera->SaveData(std::move(record));
    }
    if (player != nullptr) {
        SaveCharacterData(record, *player);
    }
}

// Writes the records of the other player characters. With switching off there is one record, which
// SaveCurrentPlayerData looks after.
void SaveSystem::SaveNonPlayerData(bool stopFollowCommands) {
    if (!PlayerSwitchingAllowed()) {
        return;
    }
    const Player* active = KickStarter::player();
    for (const Engine::Ref<Player>& ref : PlayerInstances()) {
        Player* player = ref.Get();
        // The active player is left out because SaveCurrentPlayerData writes it, and a handle can
        // be empty if its player was destroyed meanwhile.
        if (player == nullptr || player == active || player->IsLocalPlayer()) {
            continue;
        }
        PlayerData& record = PlayerRecord(player->ID);
        // When asked to stop commands, a character that follows across scenes keeps its path,
        // unless a load or switch is under way.
        if (stopFollowCommands && (loadingGame_ != LoadingGame::No || !record.followAcrossScenes)) {
            player->EndPath();
            player->Halt(false);
        }
        const Engine::Scene* scene = player->Owner().GetScene();
        // The persistent scene is not a place in the game, so a character there keeps the scene
        // its record already names.
        if (scene != nullptr && !scene->IsPersistent()) {
            MoveRecordTo(record, scene->BuildIndex());
        }
        SaveCharacterData(record, *player);
    }
}

// A player without a record stays as its scene or template placed it.
void SaveSystem::LoadCharacterData(Player& player) {
    const PlayerData* record = GetPlayerData(player.ID);
    if (record == nullptr) {
        return;
    }
    player.Teleport({record->playerLocX, record->playerLocY, record->playerLocZ});
    // The current angles are read first so that X and Z stay as they are and just the saved Y is
    // replaced.
    Engine::Vector3 euler = player.GetTransform().EulerAngles();
    euler.y = record->playerRotY;
    player.GetTransform().SetEulerAngles(euler);
    if (LevelStorage* storage = KickStarter::levelStorage()) {
        storage->LoadPlayerData(player, *record);
    }
}

// Brings the player characters in line with the records in two passes. The first removes
// characters whose scene is not shown and notes who remains; the second creates those who should
// be here but are not.
void SaveSystem::SpawnAllPlayers() {
    if (!PlayerSwitchingAllowed()) {
        return;
    }
    std::vector<int32_t> present;
    for (const Engine::Ref<Player>& ref : PlayerInstances()) {
        Player* player = ref.Get();
        if (player == nullptr || player->IsLocalPlayer()) {
            continue;
        }
        const PlayerData* record = GetPlayerData(player->ID);
        // The active player goes where the game goes; the others stay in their own scene, their
        // record holding what they were.
        if (player->ID != currentPlayerID_ && record != nullptr &&
            !IsSceneShown(record->currentScene)) {
            Engine::Destroy(&player->Owner());
            continue;
        }
        // A player without a record is also noted as present, so it is not created a second time.
        present.push_back(player->ID);
    }
    const SettingsManager* settings = KickStarter::settingsManager();
    // The current player is wanted wherever its record says it is; the others are added when their
    // scene is active or open as a sub-scene. With current player 1 and a record of player 2 in an
    // open sub-scene, the list is 1, 2.
    std::vector<int32_t> wanted{currentPlayerID_};
    for (const PlayerData& record : saveData.playerData) {
        if (record.playerID >= 0 && record.playerID != currentPlayerID_ &&
            IsSceneShown(record.currentScene)) {
            wanted.push_back(record.playerID);
        }
    }
    for (const int32_t playerID : wanted) {
        if (std::ranges::find(present, playerID) != present.end() || settings == nullptr) {
            continue;
        }
        const Engine::ObjectTemplate* prefab = settings->GetPlayerTemplate(playerID);
        const PlayerData* record = GetPlayerData(playerID);
        // Null when there is no record or its scene is not loaded; the character is then created
        // without naming a scene.
        Engine::Scene* scene = record != nullptr ? LoadedScene(record->currentScene) : nullptr;
        Engine::SceneObject* root = nullptr;
        if (prefab != nullptr) {
            // An inactive player stands in its own scene, which may be a sub-scene.
            root = scene != nullptr && playerID != currentPlayerID_
                       ? Engine::Instantiate(*prefab, *scene)
                       : Engine::Instantiate(*prefab);
        }
        Player* spawned = root != nullptr ? root->GetComponentInChildren<Player>(true) : nullptr;
        if (spawned != nullptr) {
            // The ID has to be set first, because LoadCharacterData finds the record by it.
            spawned->ID = playerID;
            LoadCharacterData(*spawned);
        }
    }
}

bool SaveSystem::SwitchToPlayerInDifferentScene(int32_t playerID, int32_t sceneIndex,
                                                bool doOverlay) {
    SceneChanger* changer = KickStarter::sceneChanger();
    if (!PlayerSwitchingAllowed() || playerID < 0 || changer == nullptr || changer->IsLoading() ||
        loadingGame_ != LoadingGame::No) {
        VelaDebug::LogWarning("Cannot switch to player " + std::to_string(playerID) + " in scene " +
                              std::to_string(sceneIndex) +
                              ": player switching is off, or a change or load is under way.");
        return false;
    }
    // An unknown scene is refused before any record or the current ID changes.
    if (changer->GetSceneInfo(sceneIndex) == nullptr) {
        return false;
    }
    // The outgoing player's record is written while it is still the active one; during the
    // change the current ID already names the incoming player.
    SaveCurrentPlayerData();
    // The incoming player's record names the target scene before the change, so the arrival finds
    // it there. If that player has no record yet, one is made.
    MoveRecordTo(PlayerRecord(playerID), sceneIndex);
    currentPlayerID_ = playerID;
    loadingGame_ = LoadingGame::JustSwitchingPlayer;
    changer->ChangeScene(sceneIndex, true, false, doOverlay);
    if (!changer->IsLoading()) {
        // Refused by the changer: nothing left, so nothing may wait for an arrival.
        loadingGame_ = LoadingGame::No;
        return false;
    }
    return true;
}

// Each flag leaves its part of the game alone when false. openSubScenes matters just when the list
// of sub-scenes is loaded too.
void SaveSystem::ReturnCameraAndSubScenes(const PlayerData& record, bool loadCamera,
                                          bool loadSubSceneList, bool openSubScenes) {
    if (loadCamera) {
        if (MainCamera* camera = KickStarter::mainCamera()) {
            camera->LoadData(record, true);
        }
    }
    if (loadSubSceneList) {
        if (SceneChanger* changer = KickStarter::sceneChanger()) {
            changer->LoadPlayerData(record, openSubScenes);
        }
    }
}

void SaveSystem::ReturnPlayerData() {
    const PlayerData* record = GetPlayerData(currentPlayerID_);
    if (record == nullptr) {
        return;
    }
    if (activeSelectiveLoad.loadPlayer) {
        // Does nothing with player switching off. The player is looked up after this call because
        // it may have been created by it.
        SpawnAllPlayers();
        Player* player = KickStarter::player();
        LevelStorage* storage = KickStarter::levelStorage();
        if (player != nullptr && storage != nullptr) {
            storage->LoadPlayerData(*player, *record);
        }
    }
    // The camera goes with the scene objects and the sub-scene list with the scene, so a selective
    // load that skips either keeps that part as it is.
    ReturnCameraAndSubScenes(*record, activeSelectiveLoad.loadSceneObjects,
                             activeSelectiveLoad.loadScene, activeSelectiveLoad.loadSubScenes);
    if (activeSelectiveLoad.loadInventory) {
        if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
            // The recipes are taken out before the loaded collection replaces the player's items.
            inventory->RemoveRecipes();
            inventory->AssignPlayerInventory(InvCollection::LoadData(record->inventoryData));
        }
    }
}

// Listing ------------------------------------------------------------------------------------

void SaveSystem::GatherSaveFiles(const std::string& saveFileNames) {
    // A text passed in wins over the label store, and without either the labels kept from last
    // time are used again.
    if (!saveFileNames.empty()) {
        saveFileNames_ = saveFileNames;
    } else if (labelStore.read) {
        saveFileNames_ = labelStore.read();
    }
    // Replaces the whole list, so pointers from GetSaveFile are invalid after this call.
    foundSaveFiles = SaveFileHandler()->GatherSaveFiles(ActiveProfileID());
    if (settings.orderSavesByUpdateTime) {
        // Stable, so saves written in the same second keep their ID order; the autosave leads.
        std::stable_sort(foundSaveFiles.begin(), foundSaveFiles.end(),
                         [](const SaveFile& a, const SaveFile& b) {
                             // Has to come before the comparison of keys, because the autosave's
                             // key 0 would sort behind the negative keys of recent saves.
                             if (a.IsAutoSave() != b.IsAutoSave()) {
                                 return a.IsAutoSave();
                             }
                             return a.updatedTime < b.updatedTime;
                         });
    }
    // Labels are matched by ID and not by position, so they can be applied after the sorting.
    UpdateSaveFileLabels(foundSaveFiles, saveFileNames_);
}

// Reads pairs of ID and label with a pipe between them. From "0:Autosave|3:Library", save 0 gets
// "Autosave" and save 3 gets "Library"; IDs that are not listed are ignored.
void SaveSystem::UpdateSaveFileLabels(std::vector<SaveFile>& saveFiles,
                                      const std::string& saveFileNames) {
    std::string_view rest = saveFileNames;
    while (!rest.empty()) {
        const size_t pipe = rest.find('|');
        const std::string_view piece = rest.substr(0, pipe);
        // After the last piece the rest becomes empty, which ends the loop.
        rest = pipe == std::string_view::npos ? std::string_view() : rest.substr(pipe + 1);
        const size_t colon = piece.find(':');
        int32_t saveID = 0;
        // A piece without a colon or with no number before it is skipped, and the pieces after it
        // are still read.
        if (colon == std::string_view::npos ||
            !Engine::NumberText::TryParseInt32(piece.substr(0, colon), saveID)) {
            continue;
        }
        const size_t listed = std::min<size_t>(saveFiles.size(), kMaxSaveSlots);
        for (size_t i = 0; i < listed; ++i) {
            if (saveFiles[i].saveID == saveID) {
                // Just the first colon separates, so "2:Act 1: Hall" gives save 2 the label "Act
                // 1: Hall".
                saveFiles[i].SetLabel(piece.substr(colon + 1));
            }
        }
    }
}

// Writes the text that UpdateSaveFileLabels reads. The pipe goes between entries, so an empty list
// gives an empty text.
std::string SaveSystem::SaveFileNamesText() const {
    std::string text;
    for (const SaveFile& saveFile : foundSaveFiles) {
        if (!text.empty()) {
            text += '|';
        }
        text += std::to_string(saveFile.saveID) + ":" + saveFile.GetSafeLabel();
    }
    return text;
}

// With saves 0, 1 and 3 listed, the result is 3 with autosaves and 2 without.
int32_t SaveSystem::GetNumSaves(bool includeAutoSaves) const {
    return static_cast<int32_t>(
        std::count_if(foundSaveFiles.begin(), foundSaveFiles.end(),
                      [&](const SaveFile& f) { return includeAutoSaves || !f.IsAutoSave(); }));
}

bool SaveSystem::DoesSaveExist(int32_t saveID) const {
    return GetSaveFile(saveID) != nullptr;
}

// Searches the last gathered list and not the disk. The pointer holds until the next
// GatherSaveFiles.
const SaveFile* SaveSystem::GetSaveFile(int32_t saveID) const {
    for (const SaveFile& saveFile : foundSaveFiles) {
        if (saveFile.saveID == saveID) {
            return &saveFile;
        }
    }
    return nullptr;
}

// Managing -----------------------------------------------------------------------------------

void SaveSystem::RenameSave(const std::string& newLabel, int32_t saveIndex) {
    // The index is a position in the list, not a save ID. An empty label or an index out of range
    // changes nothing.
    if (newLabel.empty() || saveIndex < 0 ||
        saveIndex >= static_cast<int32_t>(foundSaveFiles.size())) {
        return;
    }
    foundSaveFiles[static_cast<size_t>(saveIndex)].label = newLabel;
    KeepLabels();
}

// Keeps the labels apart from the save files, in memory and through the store's write function, so
// the next gathering can put them back on the rebuilt list.
void SaveSystem::KeepLabels() {
    saveFileNames_ = SaveFileNamesText();
    if (labelStore.write) {
        labelStore.write(saveFileNames_);
    }
}

// Turns the ID into a list position for RenameSave. An ID that is not listed is ignored.
void SaveSystem::RenameSaveByID(const std::string& newLabel, int32_t saveID) {
    for (size_t i = 0; i < foundSaveFiles.size(); ++i) {
        if (foundSaveFiles[i].saveID == saveID) {
            RenameSave(newLabel, static_cast<int32_t>(i));
            return;
        }
    }
}

// The list is refreshed after the deletion and the labels are then written from it, so a later
// save in that slot does not inherit the old label.
void SaveSystem::DeleteSave(int32_t saveID) {
    const std::shared_ptr<iSaveFileHandler> handler = SaveFileHandler();
    for (const SaveFile& saveFile : foundSaveFiles) {
        if (saveFile.saveID == saveID) {
            handler->Delete(saveFile);
        }
    }
    GatherSaveFiles();
    KeepLabels();
    // With -1 stored, ContinueGame falls back to the most recent save.
    if (LastSaveID() == saveID) {
        SetLastSaveID(-1);
    }
}

bool SaveSystem::DeleteProfile(int32_t profileIndex, bool includeActive) {
    const Options* options = KickStarter::options();
    if (options == nullptr || !UsesProfiles()) {
        return false;
    }
    // The position in the list of profiles is turned into an ID, which DeleteProfileID works with;
    // a negative result means that there is no such profile.
    const int32_t profileID = options->ProfileIndexToID(profileIndex, includeActive);
    if (profileID < 0) {
        VelaDebug::LogWarning(
            "Invalid profile index: " + Engine::NumberText::FormatInt(profileIndex) +
            " - nothing to delete!");
        return false;
    }
    return DeleteProfileID(profileID);
}

bool SaveSystem::DeleteProfileID(int32_t profileID) {
    if (!UsesProfiles() || profileID < 0) {
        return false;
    }
    if (!Options::DoesProfileIDExist(profileID)) {
        VelaDebug::LogWarning("Cannot delete profile ID " +
                              Engine::NumberText::FormatInt(profileID) + " as it does not exist!");
        return false;
    }
    // Read before the deletion, so the answer does not depend on what the deletion does to the
    // active profile.
    const bool wasActive = profileID == ActiveProfileID();
    SaveFileHandler()->DeleteAll(profileID);
    Options::DeleteProfilePrefs(profileID);
    // The list shows the active profile's saves, so deleting another profile leaves it unchanged.
    if (wasActive) {
        GatherSaveFiles();
    }
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->RecalculateAll();
    }
    VelaDebug::Log("Profile ID " + Engine::NumberText::FormatInt(profileID) + " deleted.");
    return true;
}

// File formats -------------------------------------------------------------------------------

std::shared_ptr<const iFileFormatHandler> SaveSystem::FileFormatHandler() {
    if (const auto& chosen = FileFormatOverride()) {
        return chosen;
    }
    // Made once and shared by all callers, including a save still being written.
    static const auto binary = std::make_shared<const FileFormatHandler_Binary>();
    return binary;
}

// Null goes back to Binary. The extension comes from the format, so the system file handler then
// looks for files with the new one.
void SaveSystem::SetFileFormatHandler(std::shared_ptr<const iFileFormatHandler> handler) {
    FileFormatOverride() = std::move(handler);
}

std::shared_ptr<const iFileFormatHandler> SaveSystem::OptionsFileFormatHandler() {
    if (const auto& chosen = OptionsFileFormatOverride()) {
        return chosen;
    }
    // Asked on each call, so a change of the save format reaches the options too until they get a
    // format of their own.
    return FileFormatHandler();
}

// Null makes the options follow the save format again.
void SaveSystem::SetOptionsFileFormatHandler(std::shared_ptr<const iFileFormatHandler> handler) {
    OptionsFileFormatOverride() = std::move(handler);
}

}  // namespace Vela
