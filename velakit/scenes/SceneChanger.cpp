/*
 * Moves the game from one main scene to the next, directly or asynchronously, with an optional
 * loading scene and one optional preload, and keeps the list of sub-scenes open beside the main
 * one. ChangeScene checks a request, PrepareSceneForExit stores and winds down the old scene, and
 * LoadLevel starts the routine that loads the new one. Arrival and failure both finish in
 * EndChange. In between, isLoading and changeTarget_ carry the change across frames and keep a
 * second one out. Indices are resolved through buildScenes, so OnInitPersistentEngine must have
 * filled it first.
 */
#include "velakit/scenes/SceneChanger.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/audio/Sound.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/characters/Player.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/inventory/RuntimeInventory.h"
#include "velakit/save/LevelStorage.h"
#include "velakit/save/MainData.h"
#include "velakit/save/PlayerData.h"
#include "velakit/save/SaveSystem.h"
#include "velakit/scenes/MultiSceneChecker.h"
#include "velakit/scenes/SubScene.h"

namespace Vela {
namespace {

// Through the scene's event hub when it has one; a loading scene may carry none, and the
// listeners still have to hear about the change.
template <class RaiseFn, class EventT, class... Args>
void Raise(RaiseFn hubCall, EventT& event, Args... args) {
    if (EventManager* events = KickStarter::eventManager()) {
        (events->*hubCall)(args...);
    } else {
        event.Raise(args...);
    }
}

const SettingsManager& Settings() {
    // Lives for the rest of the program, so the returned reference stays valid when no settings
    // manager is assigned.
    static const SettingsManager defaults;
    const SettingsManager* settings = KickStarter::settingsManager();
    return settings != nullptr ? *settings : defaults;
}

}  // namespace

// ---- Scene table ----

void SceneChanger::OnInitPersistentEngine() {
    DiscardPreload();
    // -1 means no previous scene, the same value that NameToIndex and CurrentSceneIndex give when
    // they find nothing.
    previousGlobalSceneIndex = -1;
    PopulateBuildSceneData();
}

void SceneChanger::PopulateBuildSceneData() {
    buildScenes.clear();
    if (!Engine::SceneLoader::Exists()) {
        return;
    }
    for (const Engine::BuildListEntry& entry : Engine::SceneLoader::Get().BuildList()) {
        // Only the file name without folder and extension is kept: "Levels/Town.scene" becomes
        // "Town", which is what NameToIndex compares with.
        std::string name = std::filesystem::path(entry.file).stem().string();
        if (!name.empty()) {
            buildScenes.emplace_back(entry.index, std::move(name));
        }
    }
    // With no scene in the build, a nameless entry for index 0 is added, so that GetSceneInfo(0)
    // still finds something.
    if (Engine::SceneLoader::Get().SceneCountInBuild() == 0) {
        buildScenes.emplace_back(0, "");
    }
}

// Searches by build index and not by position, because entries without a name are left out of the
// table and the two can differ. A miss logs a warning; CloseScene and LoadPlayerData walk the
// table themselves and so stay silent.
const SceneInfo* SceneChanger::GetSceneInfo(int32_t sceneIndex) const {
    for (const SceneInfo& info : buildScenes) {
        if (info.buildIndex == sceneIndex) {
            return &info;
        }
    }
    VelaDebug::LogWarning("The scene with build index " +
                          Engine::NumberText::FormatInt(sceneIndex) +
                          " was not found in the Build settings.");
    return nullptr;
}

int32_t SceneChanger::NameToIndex(std::string_view sceneName) const {
    // Tokens are replaced before the comparison, which is exact and case-sensitive; the first
    // entry with the name wins. An unknown name gives -1, which ChangeScene and PreloadScene
    // ignore.
    const std::string name = AdvGame::ConvertTokens(std::string(sceneName));
    for (const SceneInfo& info : buildScenes) {
        if (info.filename == name) {
            return info.buildIndex;
        }
    }
    VelaDebug::LogWarning("The scene named '" + name + "' was not found in the Build settings.");
    return -1;
}

std::string SceneChanger::IndexToName(int32_t sceneIndex) const {
    const SceneInfo* info = GetSceneInfo(sceneIndex);
    return info != nullptr ? info->filename : std::string();
}

int32_t SceneChanger::CurrentSceneIndex() {
    const Engine::Scene* active = CurrentScene();
    return active != nullptr ? active->BuildIndex() : -1;
}

Engine::Scene* SceneChanger::CurrentScene() {
    return Engine::SceneWorld::Get().ActiveScene();
}

// The previous scene is kept twice: once for the whole game, and once in each player's record.
// With forPlayer set, the current player's record is read, and -1 is returned when there is no
// save system or no record.
int32_t SceneChanger::GetPreviousSceneIndex(bool forPlayer) const {
    if (!forPlayer) {
        return previousGlobalSceneIndex;
    }
    SaveSystem* save = KickStarter::saveSystem();
    const PlayerData* record =
        save != nullptr ? save->GetPlayerData(save->CurrentPlayerID()) : nullptr;
    return record != nullptr ? record->previousScene : -1;
}

// ---- Changing the main scene ----

void SceneChanger::ChangeScene(int32_t nextSceneIndex, bool saveRoomData, bool forceReload,
                               bool doOverlay) {
    if (nextSceneIndex < 0) {
        return;
    }
    if (isLoading) {
        VelaDebug::LogWarning(
            "Cannot switch scene while another scene-loading operation is underway.");
        return;
    }
    // Asking for the scene already active does nothing unless the reload is forced, which is how
    // ResetCurrentScene gets past this test.
    if (!forceReload && nextSceneIndex == CurrentSceneIndex()) {
        return;
    }
    // Refused before the exit half, so that a scene missing from the build tears nothing down.
    if (GetSceneInfo(nextSceneIndex) == nullptr) {
        return;
    }
    const SettingsManager& settings = Settings();
    // Only a preload of some other scene is dropped here. With scene 4 preloaded, a change to 7
    // cancels it, while a change to 4 keeps it for LoadLevelAsync to take over.
    if (preloadSceneIndex >= 0 && preloadSceneIndex != nextSceneIndex) {
        VelaDebug::LogWarning("Opening scene " + Engine::NumberText::FormatInt(nextSceneIndex) +
                              ", but have preloaded scene " +
                              Engine::NumberText::FormatInt(preloadSceneIndex) +
                              ".  Preloaded data will be scrapped.");
        DiscardPreload();
    }
    // The exit half has to finish before LoadLevel starts a routine, since it stores the data of
    // scenes that the load will replace.
    PrepareSceneForExit(!settings.useAsyncLoading, saveRoomData, doOverlay);
    LoadLevel(nextSceneIndex, settings.useLoadingScreen, settings.useAsyncLoading, forceReload,
              doOverlay);
}

void SceneChanger::PrepareSceneForExit(bool isInstant, bool saveRoomData, bool doOverlay) {
    if (isInstant && !doOverlay) {
        if (MainCamera* camera = KickStarter::mainCamera()) {
            // Without an overlay screenshot to cover it, an instant exit holds the fade texture
            // over the frame of the change so the half-torn-down scene is never shown.
            camera->ForceOverlayForFrames(1);
        }
    }
    // During an asynchronous load the old scene goes on running until activation, so the player is
    // stopped only for an instant exit.
    if (isInstant) {
        if (Player* player = KickStarter::player()) {
            player->EndPath();
            player->Halt(false);
        }
    }
    Sound::RemoveIdleSounds();
    if (saveRoomData) {
        if (LevelStorage* storage = KickStarter::levelStorage()) {
            storage->StoreAllOpenLevelData();
        }
        // Before the sub-scene list is cleared below: the records name the open sub-scenes.
        if (SaveSystem* save = KickStarter::saveSystem()) {
            save->SaveNonPlayerData(true);
            save->SaveCurrentPlayerData();
        }
    }
    // Emptying both lists also lets AddSubScene accept these indices again after the change; an
    // index left in addingSubScenes_ would be refused.
    subScenes.clear();
    addingSubScenes_.clear();
    if (const PlayerInput* input = KickStarter::playerInput()) {
        // Remembered for the scene-initialise listener in OnEnable, which puts the cursor back
        // here when the game is played by keyboard or controller.
        simulatedCursorPositionOnExit = input->GetMousePosition();
    }
    Raise(&EventManager::Call_OnBeforeChangeScene, EventManager::OnBeforeChangeScene);
}

void SceneChanger::LoadLevel(int32_t nextSceneIndex, bool useLoadingScreen, bool useAsyncLoading,
                             bool forceReload, bool doOverlay) {
    // Read now, while the old scene is still the active one.
    previousGlobalSceneIndex = CurrentSceneIndex();
    // Set here rather than in the routines, so that nothing between this call and the first
    // step of a routine sees an idle changer.
    isLoading = true;
    changeTarget_ = nextSceneIndex;
    if (useLoadingScreen) {
        const SettingsManager& settings = Settings();
        // May be -1 when the name is unknown; LoadLoadingScreen then goes on without a loading
        // scene.
        const int32_t loadingIndex = settings.loadingSceneIs == ChooseSceneBy::Name
                                         ? NameToIndex(settings.loadingSceneName)
                                         : settings.loadingScene;
        StartRoutine(LoadLoadingScreen(nextSceneIndex, loadingIndex, useAsyncLoading, doOverlay),
                     "LoadLoadingScreen");
    } else if (!useAsyncLoading || forceReload) {
        StartRoutine(LoadLevelCo(nextSceneIndex, forceReload, doOverlay), "LoadLevelCo");
    } else {
        StartRoutine(LoadLevelAsync(nextSceneIndex, doOverlay), "LoadLevelAsync");
    }
}

Engine::Routine SceneChanger::LoadLevelCo(int32_t nextSceneIndex, bool forceReload,
                                          bool doOverlay) {
    loadingProgress = 0;
    // Waits until the frame is finished, so that the overlay screenshot shows a complete picture
    // of the old scene.
    co_await Engine::EndOfFrame();
    if (doOverlay) {
        TakeOverlayScreenshot();
    }
    const SceneInfo* info = GetSceneInfo(nextSceneIndex);
    if (info == nullptr || !info->Open(forceReload)) {
        EndChange();
        co_return;
    }
    // Open returning true only means that the load was accepted, so a second routine watches
    // whether the scene really arrives.
    StartRoutine(EndIfNeverArrives(nextSceneIndex), "EndIfNeverArrives");
}

Engine::Routine SceneChanger::EndIfNeverArrives(int32_t nextSceneIndex) {
    // A load asked for during a frame completes at its end, or later when others are queued
    // ahead; one whose file turns out broken never arrives, and must not leave the changer
    // loading for good.
    do {
        co_await Engine::NextFrame();
    } while (changeTarget_ == nextSceneIndex && Engine::SceneLoader::Get().IsBusy());
    // An arrival has reset changeTarget_ to -1 through EndChange, and a newer change has set
    // another index. If the target is unchanged although the loader is idle, nothing arrived and
    // the change is ended here.
    if (changeTarget_ == nextSceneIndex) {
        EndChange();
    }
}

Engine::Routine SceneChanger::LoadLevelAsync(int32_t nextSceneIndex, bool doOverlay) {
    loadingProgress = 0;
    std::shared_ptr<Engine::AsyncSceneLoad> operation;
    // Takes over a preload of this same scene instead of loading it twice. It is already held back
    // from activation, even if it is still on its way to 0.9.
    if (nextSceneIndex == preloadSceneIndex && preloadAsync) {
        operation = preloadAsync;
    } else {
        const SceneInfo* info = GetSceneInfo(nextSceneIndex);
        operation = info != nullptr ? info->OpenAsync() : nullptr;
        if (!operation) {
            EndChange();
            co_return;
        }
        // Holds the loaded scene back until HoldAndActivate has taken the screenshot and waited
        // for any approval.
        operation->allowActivation = false;
    }
    // The last argument is the extra wait before activation; without a loading scene there is
    // none.
    StartRoutine(HoldAndActivate(nextSceneIndex, operation, doOverlay, 0), "HoldAndActivate");
}

Engine::Routine SceneChanger::HoldAndActivate(int32_t nextSceneIndex,
                                              std::shared_ptr<Engine::AsyncSceneLoad> operation,
                                              bool doOverlay, float delayAfter) {
    // With activation held back, progress stops at 0.9, so waiting for IsDone alone would never
    // end.
    while (!operation->IsDone() && operation->Progress() < 0.9f) {
        loadingProgress = operation->Progress();
        co_await Engine::NextFrame();
    }
    if (operation->Failed()) {
        // The failed operation may be the preload taken over by LoadLevelAsync, so the preload
        // fields are cleared along with the change.
        ForgetPreload();
        EndChange();
        co_return;
    }
    MarkLoaded(nextSceneIndex);
    if (doOverlay) {
        co_await Engine::EndOfFrame();
        TakeOverlayScreenshot();
    }
    if (Settings().manualSceneActivation) {
        // Cleared before the event is raised, so that a listener may approve the activation from
        // within the event itself; clearing it afterwards would lose that answer and wait for
        // good.
        completeSceneActivation = false;
        Raise(&EventManager::Call_OnAwaitSceneActivation, EventManager::OnAwaitSceneActivation,
              nextSceneIndex);
        while (!completeSceneActivation) {
            co_await Engine::NextFrame();
        }
        // Used up, so that this approval does not carry over to the next change.
        completeSceneActivation = false;
    }
    // Real time, so the delay passes even while game time is paused.
    if (delayAfter > 0) {
        co_await Engine::WaitRealtime(delayAfter);
    } else {
        co_await Engine::EndOfFrame();
    }
    // From here the old scene can be replaced at the end of the frame, so whatever needs it has to
    // come earlier.
    operation->allowActivation = true;
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->IgnoreNavMeshCollisions();
    }
    // Drops the reference without cancelling, since the load is now wanted. The routine's own
    // shared pointer keeps the operation alive for the failure test below.
    ForgetPreload();
    // The activation happens at the end of this frame; a load that failed there never arrives.
    co_await Engine::NextFrame();
    // After a successful activation the target is already -1, and this does nothing.
    if (changeTarget_ == nextSceneIndex && operation->Failed()) {
        EndChange();
    }
}

Engine::Routine SceneChanger::LoadLoadingScreen(int32_t nextSceneIndex, int32_t loadingSceneIndex,
                                                bool loadAsynchronously, bool doOverlay) {
    if (preloadSceneIndex >= 0) {
        VelaDebug::LogWarning("Cannot use preloaded scene " +
                              Engine::NumberText::FormatInt(preloadSceneIndex) +
                              " because the loading scene overrides it - discarding preloaded "
                              "data.");
    }
    // A held preload would also block the loading scene queued behind it, so it goes even when it
    // is the scene being changed to.
    DiscardPreload();
    loadingProgress = 0;
    const SettingsManager& settings = Settings();
    const SceneInfo* loadingInfo =
        loadingSceneIndex >= 0 ? GetSceneInfo(loadingSceneIndex) : nullptr;
    // A loading scene that is not set, unknown or cannot be opened does not stop the change; the
    // routine goes straight on to the real target.
    if (loadingInfo != nullptr && loadingInfo->Open(false)) {
        // Gives the loading scene a frame to arrive before the player is moved and the next load
        // begins.
        co_await Engine::NextFrame();
        if (Player* player = KickStarter::player()) {
            // Out of sight below the loading scene until the next scene places it.
            player->Teleport(player->Owner().transform.Position() + Engine::Vector3{0, -10000, 0});
        }
    }
    const SceneInfo* info = GetSceneInfo(nextSceneIndex);
    if (info == nullptr) {
        EndChange();
        co_return;
    }
    if (!loadAsynchronously) {
        if (!info->Open(false)) {
            EndChange();
        } else {
            StartRoutine(EndIfNeverArrives(nextSceneIndex), "EndIfNeverArrives");
        }
        co_return;
    }
    // The delay counts twice on this path: once before the load starts and once more, through
    // HoldAndActivate, between loaded and activated. A delay of 2 adds about 4 seconds to the
    // change.
    if (settings.loadingDelay > 0) {
        co_await Engine::WaitRealtime(settings.loadingDelay);
    }
    std::shared_ptr<Engine::AsyncSceneLoad> operation = info->OpenAsync();
    if (!operation) {
        EndChange();
        co_return;
    }
    operation->allowActivation = false;
    StartRoutine(HoldAndActivate(nextSceneIndex, operation, doOverlay, settings.loadingDelay),
                 "HoldAndActivate");
}

void SceneChanger::MarkLoaded(int32_t sceneIndex) {
    // The waiting loops stop at 0.9, so a loading bar reaches the full value only through this
    // line.
    loadingProgress = 1;
    // For tracing a slow change: the rest of the wait is activation, not loading.
    Engine::Log::Debug("Scene " + Engine::NumberText::FormatInt(sceneIndex) +
                       " has loaded (progress 1) and waits to be activated.");
}

void SceneChanger::TakeOverlayScreenshot() {
    // The main camera captures the frame, covers the screen with it and hands it back here.
    if (MainCamera* camera = KickStarter::mainCamera()) {
        camera->TakeOverlayScreenshot();
    }
}

// Returns the changer to idle. Failures and arrivals both come through here, and more than one of
// them may report the same change, which is harmless because a second call sets the same values
// again. Preload fields are left alone.
void SceneChanger::EndChange() {
    isLoading = false;
    loadingProgress = 0;
    changeTarget_ = -1;
}

float SceneChanger::GetLoadingProgress() const {
    if (!Settings().useAsyncLoading) {
        // A synchronous load has nothing to measure until it arrives, and a loading bar asks
        // every frame it lasts.
        if (isLoading) {
            return loadingProgress;
        }
        VelaDebug::LogWarning(
            "Cannot get the loading progress because asynchronous loading is not enabled in the "
            "Settings Manager.");
        return 0;
    }
    return loadingProgress;
}

// ---- Preloading ----

void SceneChanger::PreloadScene(int32_t nextSceneIndex) {
    if (nextSceneIndex < 0) {
        return;
    }
    // A preload has two stages: pendingPreloadIndex_ names one whose routine still waits for a
    // running change to end, preloadSceneIndex one whose load has begun. Both have to be compared
    // to catch a repeated request.
    if (nextSceneIndex == preloadSceneIndex || nextSceneIndex == pendingPreloadIndex_) {
        VelaDebug::Log("Skipping preload of scene '" +
                       Engine::NumberText::FormatInt(nextSceneIndex) + "' - already preloaded.");
        return;
    }
    if (GetSceneInfo(nextSceneIndex) == nullptr) {
        return;
    }
    // A held load stops every load queued behind it, so only one preload is kept.
    DiscardPreload();
    // Set before the routine starts, so that a second request for the same scene is refused while
    // the first is still waiting.
    pendingPreloadIndex_ = nextSceneIndex;
    StartRoutine(PreloadLevelAsync(nextSceneIndex), "PreloadLevelAsync");
}

Engine::Routine SceneChanger::PreloadLevelAsync(int32_t nextSceneIndex) {
    // Waits for a running change, so that the preload's held load does not get in its way and
    // loadingProgress is not written by both.
    while (isLoading) {
        co_await Engine::NextFrame();
    }
    pendingPreloadIndex_ = -1;
    loadingProgress = 0;
    const SceneInfo* info = GetSceneInfo(nextSceneIndex);
    if (info == nullptr) {
        co_return;
    }
    std::shared_ptr<Engine::AsyncSceneLoad> operation = info->OpenAsync();
    if (!operation) {
        co_return;
    }
    operation->allowActivation = false;
    // Published as soon as the load exists, not when it is complete, so that a change to this
    // scene can take it over halfway and DiscardPreload can cancel it.
    preloadSceneIndex = nextSceneIndex;
    preloadAsync = operation;
    // The load holds at 0.9 until a change lets it activate: that is the end of a preload.
    while (!operation->IsDone() && operation->Progress() < 0.9f) {
        loadingProgress = operation->Progress();
        co_await Engine::NextFrame();
    }
    if (operation->Failed()) {
        // Clears the fields only if they still belong to this load; after a takeover they may be
        // empty or hold a later preload.
        if (preloadAsync == operation) {
            ForgetPreload();
        }
        co_return;
    }
    MarkLoaded(nextSceneIndex);
    Raise(&EventManager::Call_OnCompleteScenePreload, EventManager::OnCompleteScenePreload,
          nextSceneIndex);
}

void SceneChanger::DiscardPreload() {
    if (pendingPreloadIndex_ >= 0 || preloadAsync) {
        // The routine is stopped before its load is cancelled, so that it does not wake up to poll
        // a cancelled operation or report it as complete.
        StopRoutine("PreloadLevelAsync");
    }
    if (preloadAsync && Engine::SceneLoader::Exists()) {
        Engine::SceneLoader::Get().Cancel(preloadAsync);
    }
    pendingPreloadIndex_ = -1;
    ForgetPreload();
}

// Only lets go of the load. Where it has to be stopped as well, DiscardPreload cancels it first.
void SceneChanger::ForgetPreload() {
    preloadAsync.reset();
    preloadSceneIndex = -1;
}

// ---- Arrival ----

bool SceneChanger::IsLoadingScene(const Engine::Scene& scene) const {
    const SettingsManager& settings = Settings();
    if (!settings.useLoadingScreen) {
        return false;
    }
    // Compares by name or by index according to the same setting that LoadLevel uses to choose the
    // loading scene, so both mean the same scene.
    return settings.loadingSceneIs == ChooseSceneBy::Name
               ? scene.name == settings.loadingSceneName
               : scene.BuildIndex() == settings.loadingScene;
}

void SceneChanger::OnActiveSceneChanged(Engine::Scene* previous, Engine::Scene* next) {
    if (next != nullptr) {
        // The loading scene is a stop on the way, not the arrival: a second change must still be
        // refused while it shows.
        const bool passingThrough =
            changeTarget_ >= 0 && next->BuildIndex() != changeTarget_ && IsLoadingScene(*next);
        if (!passingThrough) {
            EndChange();
        }
        std::vector<SubScene*> held;
        for (Engine::SceneObject* root : std::vector<Engine::SceneObject*>(next->Roots())) {
            if (SubScene* sub = root->GetComponent<SubScene>()) {
                held.push_back(sub);
            }
        }
        // The SubScenes are gathered first and held through Ref, because MakeMain may alter the
        // roots or remove one of those still to come.
        for (const Engine::Ref<SubScene>& sub :
             std::vector<Engine::Ref<SubScene>>(held.begin(), held.end())) {
            if (sub) {
                sub->MakeMain();
            }
        }
    }
    // Only a previous scene that is still loaded needs wrapping: it stays open beside the new one
    // and becomes a sub-scene. After an ordinary change it is gone, and the method ends here.
    if (previous == nullptr || previous->name.empty() || !previous->IsLoaded() ||
        previous == next) {
        return;
    }
    bool known = false;
    for (const SceneInfo& info : buildScenes) {
        known = known || info.buildIndex == previous->BuildIndex();
    }
    if (!known) {
        return;
    }
    for (Engine::SceneObject* root : previous->Roots()) {
        if (MultiSceneChecker* checker = root->GetComponent<MultiSceneChecker>()) {
            Engine::SceneObject* holder =
                Engine::SceneWorld::Get().CreateObject("SubScene", previous);
            holder->AddComponent<SubScene>()->Initialise(*checker);
            // Leaving at once keeps the wrapper to one per scene, and also ends the walk over the
            // roots, to which the new holder has just been added.
            return;
        }
    }
}

void SceneChanger::OnEnable() {
    if (Engine::SceneLoader::Exists()) {
        Engine::SceneLoader& loader = Engine::SceneLoader::Get();
        // The listeners capture this object, so their tokens are kept for OnDisable to remove
        // them.
        activeChangedToken_ =
            loader.AddActiveChangedListener([this](Engine::Scene* previous, Engine::Scene* next) {
                OnActiveSceneChanged(previous, next);
            });
        // Clears the mark that AddSubScene left. RegisterSubScene does so too, but a scene that
        // never registers a SubScene would otherwise stay marked and could not be added again.
        loadedToken_ = loader.AddLoadedListener([this](Engine::Scene& scene, Engine::LoadMode) {
            std::erase(addingSubScenes_, scene.BuildIndex());
        });
    }
    initialiseScene_ = EventManager::OnInitialiseScene.Add([this]() {
        loadingProgress = 0;
        const PlayerInput* input = KickStarter::playerInput();
        // A negative x is taken as no stored position.
        if (Settings().inputMethod == InputMethod::KeyboardOrController &&
            simulatedCursorPositionOnExit.x >= 0 && input != nullptr) {
            KickStarter::playerInput()->mousePosition = simulatedCursorPositionOnExit;
        }
    });
    // The arrival of a scene ends the change that went to it, never a change asked for since:
    // a scene's first frame comes after its arrival, and a new change may start in between.
    afterChangeScene_ = EventManager::OnAfterChangeScene.Add([this](LoadingGame) {
        const Engine::Scene* active = CurrentScene();
        // If scene 3 has arrived and a change to 5 has begun before its first frame, the active
        // index 3 does not match the target 5, and the newer change keeps running.
        if (changeTarget_ < 0 || (active != nullptr && active->BuildIndex() == changeTarget_)) {
            EndChange();
        }
    });
}

void SceneChanger::OnDisable() {
    // The loader may be gone before this component at shutdown; the tokens are zeroed either way.
    if (Engine::SceneLoader::Exists()) {
        Engine::SceneLoader::Get().RemoveListener(activeChangedToken_);
        Engine::SceneLoader::Get().RemoveListener(loadedToken_);
    }
    activeChangedToken_ = 0;
    loadedToken_ = 0;
    initialiseScene_.Reset();
    afterChangeScene_.Reset();
}

void SceneChanger::OnDestroy() {
    // A load still held would go on blocking the loader's queue with nobody left to activate it.
    DiscardPreload();
}

// ---- Sub-scenes ----

bool SceneChanger::AddSubScene(int32_t subSceneIndex) {
    // Refuses the main scene itself and a sub-scene already registered; the returned false tells
    // the caller that nothing was started.
    if (subSceneIndex == CurrentSceneIndex() || GetSubScene(subSceneIndex) != nullptr) {
        return false;
    }
    // Its SubScene registers only once the scene's objects exist; until then a second add of the
    // same scene would load it twice.
    if (std::ranges::find(addingSubScenes_, subSceneIndex) != addingSubScenes_.end()) {
        return false;
    }
    const SceneInfo* info = GetSceneInfo(subSceneIndex);
    if (info == nullptr || !info->Add()) {
        return false;
    }
    // Marks the scene only while its load is still to come. If Add has already opened it, the
    // loaded event that clears the mark may be past, and the index would stay blocked.
    if (GetSubScene(subSceneIndex) == nullptr && !IsSceneOpen(subSceneIndex)) {
        addingSubScenes_.push_back(subSceneIndex);
    }
    return true;
}

// Asks the engine and not the subScenes list, so it also finds a scene that is loaded but has not
// registered a SubScene.
bool SceneChanger::IsSceneOpen(int32_t sceneIndex) {
    for (const Engine::Scene* scene : Engine::SceneWorld::Get().LoadedScenes()) {
        if (scene->BuildIndex() == sceneIndex) {
            return true;
        }
    }
    return false;
}

bool SceneChanger::RemoveScene(int32_t sceneIndex) {
    const bool isActive = sceneIndex == CurrentSceneIndex();
    SubScene* sub = isActive ? nullptr : GetSubScene(sceneIndex);
    // Refused before anything of the scene is touched.
    if (isActive && !SubScenesAreOpen()) {
        VelaDebug::LogWarning("Cannot remove scene " + Engine::NumberText::FormatInt(sceneIndex) +
                              ", as it is the only one open!");
        return false;
    }
    if (!isActive && sub == nullptr) {
        return false;
    }
    // Running action lists are killed before the scene's data is stored, so that they no longer
    // act on objects about to be closed.
    if (ActionListManager* lists = KickStarter::actionListManager()) {
        lists->KillAllFromScene(sceneIndex);
    }
    LevelStorage* storage = KickStarter::levelStorage();
    if (isActive) {
        if (storage != nullptr) {
            storage->StoreCurrentLevelData();
        }
    } else {
        if (storage != nullptr && sub->Owner().GetScene() != nullptr) {
            // Stored before unregistering, while the SubScene and its scene are both still at
            // hand.
            storage->StoreSubSceneData(*sub->Owner().GetScene());
        }
        UnregisterSubScene(sub);
    }
    // Closing is left to a routine that waits for the end of the frame, so code running in the
    // scene can finish first. The data above is stored at once, though, so later changes in this
    // frame are not part of it.
    StartRoutine(CloseScene(sceneIndex));
    return true;
}

Engine::Routine SceneChanger::CloseScene(int32_t sceneIndex) {
    co_await Engine::EndOfFrame();
    for (const SceneInfo& info : buildScenes) {
        if (info.buildIndex == sceneIndex) {
            info.Close(true);
            co_return;
        }
    }
}

SubScene* SceneChanger::GetSubScene(int32_t sceneIndex) const {
    // A scene outside the build has index -1, so a negative index must not match a SubScene that
    // carries one.
    if (sceneIndex < 0) {
        return nullptr;
    }
    for (const Engine::Ref<SubScene>& sub : subScenes) {
        if (sub && sub->sceneIndex == sceneIndex) {
            return sub.Get();
        }
    }
    return nullptr;
}

// Gives the sub-scenes that still exist, in the order they were registered. Expired references are
// skipped here and stay in the list until UnregisterSubScene sweeps them out. The plain pointers
// are for immediate use only, since closing a scene invalidates them.
std::vector<SubScene*> SceneChanger::SubScenes() const {
    std::vector<SubScene*> live;
    for (const Engine::Ref<SubScene>& sub : subScenes) {
        if (sub) {
            live.push_back(sub.Get());
        }
    }
    return live;
}

bool SceneChanger::SubScenesAreOpen() const {
    return !SubScenes().empty();
}

void SceneChanger::RegisterSubScene(SubScene* subScene) {
    if (subScene == nullptr) {
        return;
    }
    for (const Engine::Ref<SubScene>& sub : subScenes) {
        // A second registration of the same object or of the same scene index is ignored, so an
        // index occurs once among the live entries.
        if (sub && (sub.Get() == subScene || sub->sceneIndex == subScene->sceneIndex)) {
            return;
        }
    }
    // Listed before the save below, so that the stored record of open sub-scenes already includes
    // this one.
    subScenes.emplace_back(subScene);
    std::erase(addingSubScenes_, subScene->sceneIndex);
    // Saving and restoring run code that may destroy the SubScene, so it is tested through this
    // reference before each further use.
    Engine::Ref<SubScene> ref(subScene);
    if (SaveSystem* save = KickStarter::saveSystem()) {
        save->SaveNonPlayerData(false);
    }
    if (!ref) {
        return;
    }
    if (LevelStorage* storage = KickStarter::levelStorage()) {
        if (const Engine::Scene* scene = subScene->Owner().GetScene()) {
            storage->ReturnSubSceneData(*scene);
        }
    }
    if (ref) {
        // Raised last, so that listeners find the scene listed and its stored data already
        // returned.
        Raise(&EventManager::Call_OnAddSubScene, EventManager::OnAddSubScene, ref.Get());
    }
}

void SceneChanger::UnregisterSubScene(SubScene* subScene) {
    const auto it = std::ranges::find_if(
        subScenes, [subScene](const Engine::Ref<SubScene>& s) { return s.Get() == subScene; });
    if (it != subScenes.end()) {
        subScenes.erase(it);
    }
    // Takes the chance to drop entries whose SubScene was destroyed without unregistering.
    std::erase_if(subScenes, [](const Engine::Ref<SubScene>& s) { return !s; });
}

// Writes the open sub-scenes as indices joined by a bar: scenes 3 and 7 give "3|7", and none gives
// an empty text. LoadPlayerData reads the same form.
PlayerData& SceneChanger::SavePlayerData(PlayerData& playerData) const {
    std::string text;
    for (const SubScene* sub : SubScenes()) {
        if (!text.empty()) {
            text += "|";
        }
        text += Engine::NumberText::FormatInt(sub->sceneIndex);
    }
    playerData.openSubScenes = text;
    return playerData;
}

void SceneChanger::LoadPlayerData(const PlayerData& playerData, bool loadSubScenes) {
    // By index: closing a scene outside a frame destroys its SubScene at once.
    std::vector<int32_t> open;
    for (const SubScene* sub : SubScenes()) {
        open.push_back(sub->sceneIndex);
    }
    // Emptied before the scenes are closed, so that AddSubScene below does not refuse an index for
    // being registered from before the load.
    subScenes.clear();
    for (const int32_t index : open) {
        for (const SceneInfo& info : buildScenes) {
            if (info.buildIndex == index) {
                info.Close(false);
            }
        }
    }
    if (!loadSubScenes || playerData.openSubScenes.empty()) {
        return;
    }
    std::string_view rest = playerData.openSubScenes;
    // A save names at most every scene of the build; a text longer than that is not one.
    size_t pieces = 0;
    // The count is tested before it is raised, so a table of 4 scenes lets at most 5 pieces
    // through.
    while (!rest.empty() && pieces++ <= buildScenes.size()) {
        const size_t bar = rest.find('|');
        std::string_view piece = rest.substr(0, bar);
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
        // A piece may carry a prefix before its index; only what follows the last colon is read.
        // "Town:3|7" therefore adds scenes 3 and 7.
        const size_t colon = piece.rfind(':');
        if (colon != std::string_view::npos) {
            piece = piece.substr(colon + 1);
        }
        int32_t index = -1;
        // A piece that is not a number is skipped, and the remaining ones are still read.
        if (Engine::NumberText::TryParseInt32(piece, index)) {
            AddSubScene(index);
        }
    }
}

MainData& SceneChanger::SaveMainData(MainData& mainData) const {
    mainData.previousSceneIndex = previousGlobalSceneIndex;
    return mainData;
}

void SceneChanger::LoadMainData(const MainData& mainData) {
    previousGlobalSceneIndex = mainData.previousSceneIndex;
}

// ---- Player offset and transition ----

void SceneChanger::SetRelativePosition(const Engine::SceneObject* marker) {
    const Player* player = KickStarter::player();
    if (player == nullptr || marker == nullptr) {
        relativePosition = {};
        return;
    }
    // The offset from the marker at which the player left, for GetStartPosition to apply in the
    // next scene. A player at (4, 0, 2) and a marker at (3, 0, 0) give (1, 0, 2); a start position
    // of (10, 0, 10) then becomes (11, 0, 12).
    relativePosition = player->Owner().transform.Position() - marker->transform.Position();
}

Engine::Vector3 SceneChanger::GetStartPosition(const Engine::Vector3& playerStartPosition) {
    const Engine::Vector3 position = playerStartPosition + relativePosition;
    // The offset serves one arrival only; a second call returns the start position unchanged.
    relativePosition = {};
    return position;
}

void SceneChanger::SetTransitionTexture(std::shared_ptr<const Engine::Image> texture) {
    textureOnTransition = std::move(texture);
}

std::shared_ptr<const Engine::Image> SceneChanger::GetAndResetTransitionTexture() {
    // Hands the texture over and empties the field in one step, so a later transition does not
    // show it again.
    return std::exchange(textureOnTransition, nullptr);
}

// ---- Removing objects and resetting ----

void SceneChanger::ScheduleForDeletion(Engine::SceneObject* object) {
    if (object == nullptr) {
        return;
    }
    if (const ActionListManager* lists = KickStarter::actionListManager()) {
        std::vector<ActionList*> held;
        object->GetComponentsInChildren(held, true);
        // Killing one list may remove others, so they are walked through references that are
        // tested before use.
        for (const Engine::Ref<ActionList>& list :
             std::vector<Engine::Ref<ActionList>>(held.begin(), held.end())) {
            if (list && lists->IsListRunning(list.Get())) {
                VelaDebug::LogWarning("The ActionList '" + list->ListName() +
                                          "' is being removed from the scene while running!  "
                                          "Killing it now to prevent hanging.",
                                      list.Get());
                list->Kill();
            }
        }
    }
    // The engine destroys at the end of the frame, so nothing goes from under a running walk.
    Engine::SceneWorld::Get().Destroy(object);
}

void SceneChanger::ResetCurrentScene() {
    const int32_t current = CurrentSceneIndex();
    if (isLoading) {
        VelaDebug::LogWarning(
            "Cannot switch scene while another scene-loading operation is underway.");
        return;
    }
    // A reset that the change would refuse leaves the scene as it is, player and all.
    if (current < 0 || GetSceneInfo(current) == nullptr) {
        return;
    }
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
        inventory->SetNull();
        inventory->RemoveRecipes();
    }
    if (Settings().blackOutWhenInitialising) {
        if (MainCamera* camera = KickStarter::mainCamera()) {
            camera->ForceOverlayForFrames(6);
        }
    }
    if (Player* player = KickStarter::player()) {
        // Destroyed at once and not at the end of the frame, so the old player is gone before
        // ChangeScene begins its exit half.
        Engine::SceneWorld::Get().DestroyNow(&player->Owner());
    }
    if (LevelStorage* storage = KickStarter::levelStorage()) {
        // Goes together with the false passed for saveRoomData below: storing the room on exit
        // would bring back the data just cleared.
        storage->ClearCurrentLevelData();
    }
    // The reload has to be forced, because the target is the scene already active.
    ChangeScene(current, false, true, false);
}

std::string SceneChanger::DrawStatus() const {
    const std::vector<SubScene*> open = SubScenes();
    if (open.empty()) {
        return {};
    }
    const Engine::Scene* active = CurrentScene();
    std::string text =
        "Active scene: " + (active != nullptr ? active->name : std::string()) + "\nSub-scenes: ";
    for (size_t i = 0; i < open.size(); ++i) {
        // Joins the names with commas, such as "Town, Cave"; a scene missing from the table adds
        // an empty name, and the lookup logs a warning.
        text += (i > 0 ? ", " : "") + IndexToName(open[i]->sceneIndex);
    }
    return text;
}

}  // namespace Vela
