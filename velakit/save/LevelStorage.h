#pragma once
// Keeps each visited scene's state between scene changes (persistent engine object): one
// SingleLevelData record per scene, filled when the scene is left and applied when it is entered
// again, and written into every save. Remembered objects that survive scene changes are kept in
// the main save record instead, and those on a player in the player's record.
//
// A scene is the active scene, or a sub-scene: another open scene, whose own objects, settings
// and local variables are stored and restored, and whose records resolve constant IDs against
// its own objects first.
//
// Only the objects with `saveScenePresence` that a record knew of are deleted when it is applied
// (`presenceIDs`): an object that a newer version of the scene added survives an older save.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/scene/Component.h"
#include "velakit/save/SingleLevelData.h"

namespace Engine {
class Scene;
}

namespace Vela {

class iFileFormatHandler;
struct MainData;
struct PlayerData;
class Player;
class RememberTransform;
class SaveablePrefabs;
class SceneSettings;

class LevelStorage final : public Engine::Component {
public:
    /// At most one record per scene number.
    std::vector<SingleLevelData> allLevelData;

    /// Start-up of the persistent engine object: forgets every stored scene.
    void OnInitPersistentEngine();

    // Storing ----------------------------------------------------------------------------------
    /// Stores the active scene, replacing its record.
    void StoreCurrentLevelData();
    /// Stores an open scene other than the active one.
    void StoreSubSceneData(const Engine::Scene& subScene);
    /// The active scene, then every other open scene in load order.
    void StoreAllOpenLevelData();

    // Returning --------------------------------------------------------------------------------
    /// Applies the active scene's record, when it has one.
    void ReturnCurrentLevelData();
    void ReturnSubSceneData(const Engine::Scene& subScene);

    // Records ----------------------------------------------------------------------------------
    /// The record of that scene, or none.
    SingleLevelData* GetLevelData(int32_t sceneNumber);
    /// The active scene's record, or none.
    SingleLevelData* GetLevelData();
    void ClearAllLevelData();
    void ClearLevelData(int32_t sceneIndex);
    void ClearCurrentLevelData();
    /// Removes every script and transform record with that object ID from the active scene's
    /// record.
    void RemoveDataFromCurrentLevelData(int32_t constantID);
    /// Replaces every record by the scene part of a loaded save, written in `format`. A part that
    /// cannot be read is reported and changes nothing: false.
    bool ReplaceAllLevelData(std::string_view roomData, const iFileFormatHandler& format);
    /// Replaces every record (a save's scene part, already read).
    void ReplaceAllLevelData(std::vector<SingleLevelData> levels);

    // Persistent and player objects ------------------------------------------------------------
    void SavePersistentData(MainData& mainData);
    void LoadPersistentData(const MainData& mainData);
    void SavePlayerData(const Player& player, PlayerData& playerData);
    void LoadPlayerData(const Player& player, const PlayerData& playerData);

    /// An object with `saveScenePresence` has been in its scene: a record of that scene made
    /// from now on knows of it (RememberTransform tells this when enabled).
    void NoteScenePresence(const RememberTransform& remembered);

private:
    SingleLevelData SaveSceneData(const Engine::Scene& scene, bool isSubScene);
    void StoreSceneData(SingleLevelData data);
    void LoadSceneData(const SingleLevelData& data, const Engine::Scene& scene, bool isSubScene);
    /// The presence IDs a new record of the scene knows of (see the top of this file).
    std::string PresenceIDsOf(const Engine::Scene& scene,
                              const std::unordered_set<int32_t>& recorded);
    void LoadSceneSettings(const SingleLevelData& data, SceneSettings& settings,
                           const Engine::Scene& scene);
    void UnloadTransformData(const SingleLevelData& data, const Engine::Scene& scene);
    /// Recreates a missing object from its template, in the scene; none without a template.
    RememberTransform* BringBack(const TransformData& record, const Engine::Scene& scene,
                                 SaveablePrefabs& prefabs);
    void UnloadScriptData(const std::vector<ScriptData>& records, const Engine::Scene& scene);
    /// Notes every number a loaded record holds, so spawned copies stay above them.
    void NoteRecordedIDs(const std::vector<ScriptData>& records);
    static void NoteUsedID(int32_t id);

    // Scene number -> the presence objects seen in that scene this run.
    std::unordered_map<int32_t, std::unordered_set<int32_t>> presenceSeen_;
};

}  // namespace Vela
