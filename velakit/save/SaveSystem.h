#pragma once
// Saves and loads games in slots 0 to 49 (0 is the autosave), lists the saves that exist, and
// carries the player's ID across scenes (persistent engine object).
//
// A save request is queued; one runs at a time, and none starts while a load is under way, so
// every save stores the state the game is in when it runs. The state is gathered on the main
// thread and handed to a SaveOperation, which builds and writes the file on a worker thread.
// Every request ends in exactly one OnFinishSaving or OnFailSaving, raised on the main thread.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "velakit/core/Event.h"
#include "velakit/core/Subjects.h"
#include "velakit/save/SaveData.h"
#include "velakit/save/SaveFile.h"
#include "velakit/save/SaveSettings.h"

namespace Engine {
class Camera;
struct Image;
}  // namespace Engine

namespace Vela {

class iFileFormatHandler;
class iSaveFileHandler;
class Player;
class SaveOperation;

/// Which parts of a save a load restores.
struct SelectiveLoad {
    bool loadVariables = true;
    bool loadInventory = true;
    bool loadPlayer = true;
    bool loadScene = true;
    bool loadSubScenes = true;
    bool loadSceneObjects = true;
};

class SaveSystem final : public Engine::Component {
public:
    /// IDs 0 to kMaxSaveSlots - 1 are listed and chosen.
    static constexpr int32_t kMaxSaveSlots = 50;
    /// Frames a load into another scene waits for the scene to arrive before it fails.
    static constexpr int32_t kMaxLoadWaitFrames = 600;

    SaveSystem();
    ~SaveSystem() override;

    int32_t CurrentPlayerID() const { return currentPlayerID_; }
    void SetCurrentPlayerID(int32_t playerID) { currentPlayerID_ = playerID; }
    /// At start-up: the default player's ID.
    void SetInitialPlayerID() { currentPlayerID_ = 0; }
    /// Player switching only: shows the inactive players whose record places them in an open
    /// scene and hides the others, and brings in the active one's instance when it has one.
    void SpawnAllPlayers();
    void SpawnFollowingPlayers() {}
    /// Writes the active player's scene, sub-scenes, items and character into its record (not
    /// while switching players: the record named then is the incoming player's).
    void SaveCurrentPlayerData();
    /// Fills `record` from the game as it is now: the active scene and its sub-scenes, the
    /// inventory, and `player`'s character when there is one.
    void SavePlayerData(PlayerData& record, const Player* player);
    /// Player switching only: every player other than the active one that has an instance
    /// writes its scene and character into its record; `stopFollowCommands` also halts those
    /// that would otherwise walk on in a scene being left.
    void SaveNonPlayerData(bool stopFollowCommands);
    /// The record of that player, or none. Without player switching there is one player, and
    /// its record answers for the current ID whatever ID each scene gives its own player.
    PlayerData* GetPlayerData(int32_t playerID);
    /// Makes another player the active one and changes to the scene it is in, storing the
    /// leaving scene and the outgoing player's record first (player switching only).
    bool SwitchToPlayerInDifferentScene(int32_t playerID, int32_t sceneIndex, bool doOverlay);
    /// Player switching only: loads a player's character from its record.
    void LoadCharacterData(Player& player);
    /// Starts a fresh save record.
    void ClearAllData() { saveData = SaveData{}; }
    /// First frame of an arrived scene, and the end of a load in place: restores the loaded
    /// state, or (on an ordinary arrival) moves the player's record on to the scene.
    void InitAfterLoad();
    /// Whether a save screenshot is being taken this frame.
    bool IsTakingSaveScreenshot() const { return isTakingSaveScreenshot; }

    // Settings and storage ---------------------------------------------------------------------
    SaveSettings settings;
    /// The live main record and the player records.
    SaveData saveData;
    /// The saves of the active profile, as last gathered.
    std::vector<SaveFile> foundSaveFiles;
    SelectiveLoad activeSelectiveLoad;
    bool isTakingSaveScreenshot = false;
    /// Gives the last frame the renderer finished.
    std::function<bool(Engine::Image&)> screenCapture;
    /// Gives a camera's rectangle of the last frame the renderer finished, for save screenshots
    /// of the main camera; unset, saves have none.
    std::function<bool(const Engine::Camera&, Engine::Image&)> cameraCapture;
    LoadingGame loadingGame() const { return loadingGame_; }
    /// The folder saves are written to: the runtime's data folder.
    const std::string& PersistentDataPath() const { return persistentDataPath_; }
    /// The override when one is set, else files in the data folder.
    std::shared_ptr<iSaveFileHandler> SaveFileHandler();
    /// None goes back to files in the data folder.
    void SetSaveFileHandler(std::shared_ptr<iSaveFileHandler> handler);

    // Saving -----------------------------------------------------------------------------------
    /// Each queues a save; false (with a warning and OnFailSaving) when it is refused now.
    bool SaveAutoSave();
    bool SaveNewGame(bool overwriteLabel = true, const std::string& newLabel = {});
    bool SaveGame(int32_t saveID, bool overwriteLabel = true, const std::string& newLabel = {});
    bool SaveSaveGame(int32_t saveID, bool overwriteLabel, const std::string& newLabel);
    /// The first free ID above the lowest listed one (1 with none listed), then the lowest free
    /// ID; -1 when IDs 1 to 49 are all taken. `taken` lists the IDs of saves in progress too.
    static int32_t ChooseNewSaveID(std::vector<int32_t> taken);
    /// Blocks until every queued save has been written and reported (at quit), unless a load
    /// holds them back.
    void CompleteSaves();
    /// Whether a save is queued or being written.
    bool IsSaving() const;

    // Loading ----------------------------------------------------------------------------------
    /// False (with the message) when there is nothing to load; otherwise the outcome comes as
    /// OnFinishLoading or OnFailLoading.
    bool LoadGame(int32_t saveID);
    bool LoadAutoSave();
    /// Loads the profile's last completed save, else the most recently written listed save.
    bool ContinueGame();
    void SetSelectiveLoadOptions(const SelectiveLoad& selectiveLoad) {
        activeSelectiveLoad = selectiveLoad;
    }
    /// Why a listed save cannot be loaded; empty when it reads whole.
    std::string CheckSaveFile(const SaveFile& saveFile);
    /// Restores a save's text: false, with OnFailLoading, when it cannot be read.
    bool ReceiveDataToLoad(const SaveFile& saveFile, const std::string& text);

    // Listing ----------------------------------------------------------------------------------
    /// Lists the saves that exist: by ID, or (with orderSavesByUpdateTime) most recent first,
    /// the autosave always first; then gives them their stored labels (`saveFileNames`, when
    /// given, replaces those).
    void GatherSaveFiles(const std::string& saveFileNames = {});
    /// The stored labels, "ID:label|...", as renames and deletions left them.
    const std::string& SaveFileNames() const { return saveFileNames_; }
    /// Replaces the labels of the listed saves named in a "ID:label|ID:label" text. A piece
    /// whose ID does not read as a number renames nothing.
    static void UpdateSaveFileLabels(std::vector<SaveFile>& saveFiles,
                                     const std::string& saveFileNames);
    int32_t GetNumSaves(bool includeAutoSaves) const;
    bool DoesSaveExist(int32_t saveID) const;
    /// The listed save of that ID, or none.
    const SaveFile* GetSaveFile(int32_t saveID) const;

    // Managing ---------------------------------------------------------------------------------
    /// Ignored for an empty label or an index out of range.
    void RenameSave(const std::string& newLabel, int32_t saveIndex);
    void RenameSaveByID(const std::string& newLabel, int32_t saveID);
    void DeleteSave(int32_t saveID);
    /// With profiles only: deletes the profile at that index (Options::kActiveProfileIndex for
    /// the active one) with its saves; false, with a warning, when the index names none.
    bool DeleteProfile(int32_t profileIndex, bool includeActive);
    /// With profiles only: deletes the profile's saves and screenshots, then its options; the
    /// active profile's replacement has its saves listed. False when there is no such profile.
    bool DeleteProfileID(int32_t profileID);
    /// Whether the options keep profiles, each with saves of its own.
    static bool UsesProfiles();
    /// The profile new saves belong to and listings show: 0 without profiles.
    static int32_t ActiveProfileID();
    /// The active profile's last completed save (the run's without an options record); -1 for none.
    int32_t LastSaveID() const;
    /// The listed saves' labels as a "ID:label|..." text, for the profile's stored labels.
    std::string SaveFileNamesText() const;
    /// Where the labels are kept between runs (the options keep them in the active profile);
    /// unset, they last for the run.
    struct LabelStore {
        std::function<std::string()> read;
        std::function<void(const std::string&)> write;
    };
    static inline LabelStore labelStore;

    // File formats. Game code may choose others; nothing in the framework does, so saves and
    // options are written as Binary. Set them on the main thread, before saving.
    /// The format of saves: the override when one is set, else Binary.
    static std::shared_ptr<const iFileFormatHandler> FileFormatHandler();
    /// None goes back to Binary.
    static void SetFileFormatHandler(std::shared_ptr<const iFileFormatHandler> handler);
    /// The format of options: its own override when one is set, else FileFormatHandler().
    static std::shared_ptr<const iFileFormatHandler> OptionsFileFormatHandler();
    static void SetOptionsFileFormatHandler(std::shared_ptr<const iFileFormatHandler> handler);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    struct SaveRequest {
        int32_t saveID = 0;
        bool overwriteLabel = true;
        std::string newLabel;
    };

    void StartNextSave();
    void FinishSave();
    std::vector<int32_t> ListedAndPendingIDs() const;
    void FailLoad(int32_t saveID, const std::string& message);
    void ReturnPlayerData();
    /// Restores the record's parts that live in other subsystems: the main camera (snapping to
    /// it) and the list of open sub-scenes (closing the others, and opening those listed when
    /// `openSubScenes`).
    void ReturnCameraAndSubScenes(const PlayerData& record, bool loadCamera, bool loadSubSceneList,
                                  bool openSubScenes);
    /// The record of that player among `records`, by the rule of GetPlayerData.
    PlayerData* FindPlayerRecord(std::vector<PlayerData>& records, int32_t playerID) const;
    /// The record of that player, appended when there is none.
    PlayerData& PlayerRecord(int32_t playerID);
    static bool PlayerSwitchingAllowed();
    void SaveScreenshot(iSaveFileHandler& handler, const SaveFile& saveFile);
    void KeepLabels();
    /// Into the active profile's record too, written at once, so it outlasts the run.
    void SetLastSaveID(int32_t saveID);

    int32_t currentPlayerID_ = 0;
    LoadingGame loadingGame_ = LoadingGame::No;
    std::string persistentDataPath_;
    std::shared_ptr<iSaveFileHandler> saveFileHandlerOverride_;
    std::deque<SaveRequest> queuedSaves_;
    std::unique_ptr<SaveOperation> saveOperation_;
    // A load into another scene: its target and how long it has waited for it.
    int32_t loadTargetScene_ = -1;
    int32_t loadWaitFrames_ = 0;
    int32_t loadingSaveID_ = -1;
    int32_t lastSaveID_ = -1;
    std::string saveFileNames_;
    // An added scene may be where an inactive player stands.
    EventSubscription addSubScene_;
};

}  // namespace Vela
