#pragma once
// Moves the game from one scene to another and keeps the scenes opened beside the main one
// (persistent engine object, so it outlives every change). A change runs in two halves: the exit
// half prepares the leaving scene, then one frame-stepped load routine brings in the next (plain,
// asynchronous, from a preload, or through a loading scene). The change has arrived when the
// next scene is the active one and is not the loading scene.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "velakit/core/Event.h"
#include "velakit/scenes/SceneInfo.h"

namespace Engine {
class AsyncSceneLoad;
class Scene;
class SceneObject;
struct Image;
}  // namespace Engine

namespace Vela {

class MainData;
class PlayerData;
class SubScene;

class SceneChanger final : public Engine::Component {
public:
    /// Every scene of the build, filled when the persistent engine starts.
    std::vector<SceneInfo> buildScenes;
    /// Build index of the scene that was active when the latest change began (-1 = none).
    int32_t previousGlobalSceneIndex = -1;
    /// Registered sub-scenes, in registration order.
    std::vector<Engine::Ref<SubScene>> subScenes;
    /// Player offset applied once at the next scene's player start.
    Engine::Vector3 relativePosition;
    /// The held load of a preloaded scene, or none.
    std::shared_ptr<Engine::AsyncSceneLoad> preloadAsync;
    int32_t preloadSceneIndex = -1;
    /// Handed once to the next main camera.
    std::shared_ptr<const Engine::Image> textureOnTransition;
    /// Set from the start of a change until it has arrived.
    bool isLoading = false;
    float loadingProgress = 0;
    Engine::Vector2 simulatedCursorPositionOnExit{-1, -1};
    /// Set by ActivateLoadedScene.
    bool completeSceneActivation = false;

    /// Start-up of the persistent engine object: forgets the previous scene and any preload and
    /// builds the scene table.
    void OnInitPersistentEngine();
    virtual void PopulateBuildSceneData();

    /// Changes the main scene. Refused (with a warning, before anything is torn down) while a
    /// change is under way and for a scene missing from the build.
    void ChangeScene(int32_t nextSceneIndex, bool saveRoomData, bool forceReload, bool doOverlay);
    /// Starts loading a scene in the background, held before activation (asynchronous loading
    /// only).
    void PreloadScene(int32_t nextSceneIndex);
    /// Releases a load that waits for manual activation.
    void ActivateLoadedScene() { completeSceneActivation = true; }
    /// 0 to 1 (asynchronous loading only).
    float GetLoadingProgress() const;
    bool IsLoading() const { return isLoading; }

    /// Opens a scene beside the active one; false when it is active, already open or unknown.
    bool AddSubScene(int32_t subSceneIndex);
    /// Closes an open scene; false when it is the only one open or not open at all.
    bool RemoveScene(int32_t sceneIndex);
    /// The registered sub-scene with that index, or none.
    SubScene* GetSubScene(int32_t sceneIndex) const;
    std::vector<SubScene*> SubScenes() const;
    bool SubScenesAreOpen() const;
    void RegisterSubScene(SubScene* subScene);
    void UnregisterSubScene(SubScene* subScene);

    /// The table entry with that build index, or none (with a warning).
    const SceneInfo* GetSceneInfo(int32_t sceneIndex) const;
    /// Build index of the scene with that name (tokens replaced first); -1 (with a warning) when
    /// there is none, so that a misspelt name changes nothing.
    int32_t NameToIndex(std::string_view sceneName) const;
    /// The scene's file name, or empty text.
    std::string IndexToName(int32_t sceneIndex) const;

    /// Build index of the engine's active scene (-1 when none).
    static int32_t CurrentSceneIndex();
    static Engine::Scene* CurrentScene();
    int32_t PreviousSceneIndex() const { return previousGlobalSceneIndex; }
    /// The current player's previous scene (forPlayer), else the global one.
    int32_t GetPreviousSceneIndex(bool forPlayer) const;

    /// Remembers the player's offset from the marker for the next scene's player start.
    void SetRelativePosition(const Engine::SceneObject* marker);
    /// The start position plus the remembered offset, which is then forgotten.
    virtual Engine::Vector3 GetStartPosition(const Engine::Vector3& playerStartPosition);

    void SetTransitionTexture(std::shared_ptr<const Engine::Image> texture);
    std::shared_ptr<const Engine::Image> GetAndResetTransitionTexture();

    /// Removes the object at the end of the frame, first killing every list running in it so
    /// that none is left waiting on a step that will never come.
    void ScheduleForDeletion(Engine::SceneObject* object);
    /// Reloads the active scene from scratch, forgetting its stored state.
    void ResetCurrentScene();

    /// The exit half of a change: stops the player, stores the leaving scene's state and raises
    /// OnBeforeChangeScene.
    void PrepareSceneForExit() { PrepareSceneForExit(false, true, false); }
    virtual void PrepareSceneForExit(bool isInstant, bool saveRoomData, bool doOverlay);

    /// Writes the open sub-scenes into the record ("3|5").
    PlayerData& SavePlayerData(PlayerData& playerData) const;
    /// Closes the open sub-scenes, then (loadSubScenes) opens those the record lists.
    void LoadPlayerData(const PlayerData& playerData, bool loadSubScenes);
    MainData& SaveMainData(MainData& mainData) const;
    void LoadMainData(const MainData& mainData);

    /// Debug status lines, only while sub-scenes are open.
    std::string DrawStatus() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LoadLevel(int32_t nextSceneIndex, bool useLoadingScreen, bool useAsyncLoading,
                   bool forceReload, bool doOverlay);
    Engine::Routine LoadLevelCo(int32_t nextSceneIndex, bool forceReload, bool doOverlay);
    Engine::Routine LoadLevelAsync(int32_t nextSceneIndex, bool doOverlay);
    Engine::Routine LoadLoadingScreen(int32_t nextSceneIndex, int32_t loadingSceneIndex,
                                      bool loadAsynchronously, bool doOverlay);
    Engine::Routine PreloadLevelAsync(int32_t nextSceneIndex);
    /// Ends the change once the loader is idle and the scene has still not arrived.
    Engine::Routine EndIfNeverArrives(int32_t nextSceneIndex);
    Engine::Routine CloseScene(int32_t sceneIndex);
    /// The shared end of the asynchronous routines: follows the load to its hold at 0.9, waits
    /// for manual activation when asked and for `delayAfter` real seconds, then lets it activate.
    Engine::Routine HoldAndActivate(int32_t nextSceneIndex,
                                    std::shared_ptr<Engine::AsyncSceneLoad> operation,
                                    bool doOverlay, float delayAfter);
    void DiscardPreload();
    void ForgetPreload();
    static bool IsSceneOpen(int32_t sceneIndex);
    /// Progress 1: the scene is built and only its activation is left.
    void MarkLoaded(int32_t sceneIndex);
    void TakeOverlayScreenshot();
    void EndChange();
    void OnActiveSceneChanged(Engine::Scene* previous, Engine::Scene* next);
    bool IsLoadingScene(const Engine::Scene& scene) const;

    int activeChangedToken_ = 0;
    int loadedToken_ = 0;
    EventSubscription initialiseScene_;
    EventSubscription afterChangeScene_;
    /// The scene a running change is heading for (-1 = none).
    int32_t changeTarget_ = -1;
    /// The scene a preload routine was asked for, before it starts its load.
    int32_t pendingPreloadIndex_ = -1;
    /// Scenes asked for by AddSubScene whose SubScene has not registered yet.
    std::vector<int32_t> addingSubScenes_;
};

}  // namespace Vela
