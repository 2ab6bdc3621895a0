/*
 * Gives the framework one static access point for its managers, persistent components, scene
 * components, player and cameras. An accessor returns its cached weak handle while that is live;
 * on a miss, managers come from the References asset, persistent components from the persistent
 * engine object and scene components from the game engine object. The caches are shared static
 * state, so their order matters at start-up: Initialise clears them, fixes both engine objects,
 * and only then chooses the player and initialises the scene's parts. Accessors can return null,
 * so callers test the result.
 */
#include "velakit/core/KickStarter.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentReport.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/actions/ActionsManager.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/camera/_Camera.h"
#include "velakit/characters/NavigationManager.h"
#include "velakit/characters/Player.h"
#include "velakit/characters/PlayerMovement.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/ManagerPackage.h"
#include "velakit/core/References.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/dialogue/Dialog.h"
#include "velakit/dialogue/RuntimeLanguages.h"
#include "velakit/dialogue/SpeechManager.h"
#include "velakit/input/CursorManager.h"
#include "velakit/input/PlayerCursor.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/input/PlayerQTE.h"
#include "velakit/interaction/PlayerInteraction.h"
#include "velakit/inventory/InvCollection.h"
#include "velakit/inventory/InventoryManager.h"
#include "velakit/inventory/RuntimeInventory.h"
#include "velakit/journal/RuntimeDocuments.h"
#include "velakit/journal/RuntimeObjectives.h"
#include "velakit/menus/MenuManager.h"
#include "velakit/menus/MenuPreview.h"
#include "velakit/menus/MenuSystem.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/options/Options.h"
#include "velakit/save/LevelStorage.h"
#include "velakit/save/PlayerData.h"
#include "velakit/save/SaveSystem.h"
#include "velakit/scenes/MultiSceneChecker.h"
#include "velakit/scenes/SceneChanger.h"
#include "velakit/scenes/SceneManager.h"
#include "velakit/scenes/SceneSettings.h"
#include "velakit/variables/LocalVariables.h"
#include "velakit/variables/RuntimeVariables.h"
#include "velakit/variables/VariablesManager.h"

namespace Vela {
namespace {

using Engine::Ref;

// The hub's class-level state: every entry is a weak handle, so an entry whose object was
// destroyed reads as empty and is looked up again.
struct Hub {
    // Filled by SetPlayer and never searched for: when the player is destroyed, player() gives
    // null until another one is set.
    Ref<Player> player;
    Ref<MainCamera> mainCamera;
    // Read only while the settings ask for the main camera to be cached; otherwise CameraMain asks
    // the engine on each call.
    Ref<Engine::Camera> cameraMain;
    Ref<Engine::SceneObject> persistentEngine;
    Ref<Engine::SceneObject> gameEngine;
    Ref<References> references;

    // The managers are found through the fields of the References asset, so they need no running
    // world and no engine object.
    Ref<SceneManager> sceneManager;
    Ref<SettingsManager> settingsManager;
    Ref<ActionsManager> actionsManager;
    Ref<VariablesManager> variablesManager;
    Ref<InventoryManager> inventoryManager;
    Ref<SpeechManager> speechManager;
    Ref<CursorManager> cursorManager;
    Ref<MenuManager> menuManager;

    // These sit on the persistent engine object. A miss is resolved through `persistentEngine`
    // alone, so they read as null until SetPersistentEngine has filled that handle.
    Ref<Options> options;
    Ref<RuntimeInventory> runtimeInventory;
    Ref<RuntimeVariables> runtimeVariables;
    Ref<PlayerMenus> playerMenus;
    Ref<StateHandler> stateHandler;
    Ref<SceneChanger> sceneChanger;
    Ref<SaveSystem> saveSystem;
    Ref<LevelStorage> levelStorage;
    Ref<RuntimeLanguages> runtimeLanguages;
    Ref<RuntimeDocuments> runtimeDocuments;
    Ref<RuntimeObjectives> runtimeObjectives;
    Ref<ActionListAssetManager> actionListAssetManager;

    // These sit on the scene's game engine object and are dropped together whenever SetGameEngine
    // is given a new one.
    Ref<MenuSystem> menuSystem;
    Ref<Dialog> dialog;
    Ref<PlayerInput> playerInput;
    Ref<PlayerInteraction> playerInteraction;
    Ref<PlayerMovement> playerMovement;
    Ref<PlayerCursor> playerCursor;
    Ref<PlayerQTE> playerQTE;
    Ref<SceneSettings> sceneSettings;
    Ref<NavigationManager> navigationManager;
    Ref<ActionListManager> actionListManager;
    Ref<LocalVariables> localVariables;
    Ref<MenuPreview> menuPreview;
    Ref<EventManager> eventManager;
    Ref<KickStarter> kickStarter;
};

Hub hub;

// Searches over the scenes need a running world; without one every search finds nothing.
bool WorldRunning() {
    return Engine::Runtime::Exists();
}

// Each lookup is the cache hit, inlined into its accessor, and the search on a miss, kept out of
// line: the accessors are called many times a frame and nearly always hit.
template <class T>
[[gnu::noinline]] T* FindManager(Ref<T>& cache, Ref<T> References::*field) {
    // The member pointer names which field of References to read, so one search serves every
    // manager. A field that is empty leaves the cache untouched, and the next call looks again.
    References* references = KickStarter::references();
    if (references == nullptr) {
        return nullptr;
    }
    T* manager = (references->*field).Get();
    if (manager != nullptr) {
        cache = manager;
    }
    return manager;
}

// Asks the cache first, so a manager assigned through a setter wins over the one in References for
// as long as it lives.
template <class T>
[[gnu::always_inline]] inline T* ManagerLookup(Ref<T>& cache, Ref<T> References::*field) {
    if (T* live = cache.Get()) {
        return live;
    }
    return FindManager(cache, field);
}

// Does not search the scenes or create the engine object: without a live handle it gives null. A
// component missing from the object is stored as null, so a later call repeats the search and
// finds one added since.
template <class T>
[[gnu::noinline]] T* FindPersistent(Ref<T>& cache) {
    Engine::SceneObject* engine = hub.persistentEngine.Get();
    if (engine == nullptr) {
        return nullptr;
    }
    T* found = engine->GetComponent<T>();
    cache = found;
    return found;
}

template <class T>
[[gnu::always_inline]] inline T* PersistentLookup(Ref<T>& cache) {
    if (T* live = cache.Get()) {
        return live;
    }
    return FindPersistent(cache);
}

// Unlike the persistent search, this one first tries to find the game engine object itself, so
// scene components can be read before Initialise has run, provided a live SceneSettings marks the
// object.
template <class T>
[[gnu::noinline]] T* FindInScene(Ref<T>& cache) {
    KickStarter::SetGameEngine(nullptr);
    Engine::SceneObject* engine = hub.gameEngine.Get();
    if (engine == nullptr) {
        return nullptr;
    }
    T* found = engine->GetComponent<T>();
    cache = found;
    return found;
}

template <class T>
[[gnu::always_inline]] inline T* SceneLookup(Ref<T>& cache) {
    if (T* live = cache.Get()) {
        return live;
    }
    return FindInScene(cache);
}

// Loads a resource without the store's own "missing" warning, so callers can say it in their
// words; content problems in a file that does exist are still logged.
template <class T>
T* LoadResourceQuietly(const char* path) {
    // Problems are collected in a local report first and logged only if the file exists. The
    // error-code form of `exists` does not throw on a file system error; such a path counts as
    // absent. An object of another type than T ends as null through the cast.
    Engine::AssetStore& assets = Engine::Assets();
    Engine::ContentReport problems;
    Engine::Object* object = assets.LoadObject(path, &problems);
    std::error_code error;
    if (!problems.Empty() && std::filesystem::exists(assets.FileOf(path), error)) {
        problems.LogErrors();
    }
    return dynamic_cast<T*>(object);
}

// Stores the new component at once, so its accessor works although the engine object may not yet
// be recorded in the hub.
template <class T>
T* AddCached(Engine::SceneObject& object, Ref<T>& cache) {
    T* component = object.AddComponent<T>();
    cache = component;
    return component;
}

// Fallback for when no prefab gave an object. While it runs, `hub.persistentEngine` is still
// empty, so components already added are reachable through their caches, and those still to come
// read as null. A persistent component that gets a new accessor has to be added here too, or it
// will be missing on this path.
Engine::SceneObject* BuildPersistentEngine() {
    Engine::SceneObject* engine = Engine::SceneWorld::Get().CreateObject("PersistentEngine");
    AddCached(*engine, hub.options);
    AddCached(*engine, hub.runtimeInventory);
    AddCached(*engine, hub.runtimeVariables);
    AddCached(*engine, hub.stateHandler);
    AddCached(*engine, hub.sceneChanger);
    AddCached(*engine, hub.saveSystem);
    AddCached(*engine, hub.levelStorage);
    AddCached(*engine, hub.playerMenus);
    AddCached(*engine, hub.runtimeLanguages);
    AddCached(*engine, hub.actionListAssetManager);
    AddCached(*engine, hub.runtimeDocuments);
    AddCached(*engine, hub.runtimeObjectives);
    return engine;
}

// Run when the game engine object changes. Without it, handles to components of the former object
// would keep answering for as long as that object lives, for example while two scenes are loaded.
// The player menus are reset here as well although they belong to the persistent engine; their
// next read finds them there again.
void ClearSceneComponentCaches() {
    hub.menuSystem.Reset();
    hub.playerCursor.Reset();
    hub.playerInput.Reset();
    hub.playerInteraction.Reset();
    hub.playerMovement.Reset();
    hub.playerMenus.Reset();
    hub.playerQTE.Reset();
    hub.kickStarter.Reset();
    hub.sceneSettings.Reset();
    hub.dialog.Reset();
    hub.menuPreview.Reset();
    hub.navigationManager.Reset();
    hub.actionListManager.Reset();
    hub.localVariables.Reset();
    hub.eventManager.Reset();
}

// Drops handles only; the components stay on their object. The next reads find them again once
// `hub.persistentEngine` is set.
void ClearPersistentComponentCaches() {
    hub.options.Reset();
    hub.runtimeInventory.Reset();
    hub.runtimeVariables.Reset();
    hub.playerMenus.Reset();
    hub.stateHandler.Reset();
    hub.sceneChanger.Reset();
    hub.saveSystem.Reset();
    hub.levelStorage.Reset();
    hub.runtimeLanguages.Reset();
    hub.runtimeDocuments.Reset();
    hub.runtimeObjectives.Reset();
    hub.actionListAssetManager.Reset();
}

// Empty text without an active scene; used for log messages only.
std::string ActiveSceneName() {
    const Engine::Scene* active = Engine::SceneWorld::Get().ActiveScene();
    return active != nullptr ? active->name : std::string();
}

// Gives -1 without an active scene. PreparePlayer computes a scene player's ID from this value.
int32_t ActiveSceneIndex() {
    const Engine::Scene* active = Engine::SceneWorld::Get().ActiveScene();
    return active != nullptr ? active->BuildIndex() : -1;
}

// Builds a player from its template and makes it the active player under `playerID`.
void SpawnPlayer(const Engine::ObjectTemplate& playerTemplate, int32_t playerID) {
    Engine::SceneObject* root = Engine::Instantiate(playerTemplate);
    Player* spawned = root != nullptr ? root->GetComponentInChildren<Player>(true) : nullptr;
    if (spawned == nullptr) {
        return;
    }
    // The ID must be set before SetPlayer, which uses it to fetch the player's save record and
    // passes it on as the current player ID.
    spawned->ID = playerID;
    KickStarter::SetPlayer(spawned);
}

}  // namespace

uint64_t KickStarter::cacheVersion_ = 0;

// Managers -------------------------------------------------------------------------------------

References* KickStarter::references() {
    // The resource file comes first; a References object that is already live is the fallback when
    // the file gives none. Managers are read from whichever is found.
    if (References* live = hub.references.Get()) {
        return live;
    }
    References* found = LoadResourceQuietly<References>("References");
    if (found == nullptr) {
        found = References::FirstLive();
    }
    hub.references = found;
    return found;
}

SceneManager* KickStarter::sceneManager() {
    return ManagerLookup(hub.sceneManager, &References::sceneManager);
}
// Overrides the manager from References until the cache is cleared or the object dies. Passing
// null removes the override, as the next read then falls back to References. The other manager
// setters work the same way.
void KickStarter::SetSceneManager(SceneManager* manager) {
    hub.sceneManager = manager;
    CachesChanged();
}
SettingsManager* KickStarter::settingsManager() {
    return ManagerLookup(hub.settingsManager, &References::settingsManager);
}
void KickStarter::SetSettingsManager(SettingsManager* manager) {
    hub.settingsManager = manager;
    CachesChanged();
}
ActionsManager* KickStarter::actionsManager() {
    return ManagerLookup(hub.actionsManager, &References::actionsManager);
}
void KickStarter::SetActionsManager(ActionsManager* manager) {
    hub.actionsManager = manager;
    CachesChanged();
}
VariablesManager* KickStarter::variablesManager() {
    return ManagerLookup(hub.variablesManager, &References::variablesManager);
}
void KickStarter::SetVariablesManager(VariablesManager* manager) {
    hub.variablesManager = manager;
    CachesChanged();
}
InventoryManager* KickStarter::inventoryManager() {
    return ManagerLookup(hub.inventoryManager, &References::inventoryManager);
}
void KickStarter::SetInventoryManager(InventoryManager* manager) {
    hub.inventoryManager = manager;
    CachesChanged();
}
SpeechManager* KickStarter::speechManager() {
    return ManagerLookup(hub.speechManager, &References::speechManager);
}
void KickStarter::SetSpeechManager(SpeechManager* manager) {
    hub.speechManager = manager;
    CachesChanged();
}
CursorManager* KickStarter::cursorManager() {
    return ManagerLookup(hub.cursorManager, &References::cursorManager);
}
void KickStarter::SetCursorManager(CursorManager* manager) {
    hub.cursorManager = manager;
    CachesChanged();
}
MenuManager* KickStarter::menuManager() {
    return ManagerLookup(hub.menuManager, &References::menuManager);
}
void KickStarter::SetMenuManager(MenuManager* manager) {
    hub.menuManager = manager;
    CachesChanged();
}

// Persistent components ------------------------------------------------------------------------

Options* KickStarter::options() {
    // Like its siblings below, null before SetPersistentEngine has run, and again after
    // ClearVariables until it runs once more.
    return PersistentLookup(hub.options);
}
RuntimeInventory* KickStarter::runtimeInventory() {
    return PersistentLookup(hub.runtimeInventory);
}
RuntimeVariables* KickStarter::runtimeVariables() {
    return PersistentLookup(hub.runtimeVariables);
}
PlayerMenus* KickStarter::playerMenus() {
    return PersistentLookup(hub.playerMenus);
}
StateHandler* KickStarter::stateHandler() {
    return PersistentLookup(hub.stateHandler);
}
SceneChanger* KickStarter::sceneChanger() {
    return PersistentLookup(hub.sceneChanger);
}
SaveSystem* KickStarter::saveSystem() {
    return PersistentLookup(hub.saveSystem);
}
LevelStorage* KickStarter::levelStorage() {
    return PersistentLookup(hub.levelStorage);
}
RuntimeLanguages* KickStarter::runtimeLanguages() {
    return PersistentLookup(hub.runtimeLanguages);
}
RuntimeDocuments* KickStarter::runtimeDocuments() {
    return PersistentLookup(hub.runtimeDocuments);
}
RuntimeObjectives* KickStarter::runtimeObjectives() {
    return PersistentLookup(hub.runtimeObjectives);
}
ActionListAssetManager* KickStarter::actionListAssetManager() {
    return PersistentLookup(hub.actionListAssetManager);
}

// Scene components -----------------------------------------------------------------------------

MenuSystem* KickStarter::menuSystem() {
    // Like its siblings below, this may search the scenes for the game engine object on a miss, so
    // a component that does not exist costs a lookup on every call.
    return SceneLookup(hub.menuSystem);
}
Dialog* KickStarter::dialog() {
    return SceneLookup(hub.dialog);
}
PlayerInput* KickStarter::playerInput() {
    return SceneLookup(hub.playerInput);
}
PlayerInteraction* KickStarter::playerInteraction() {
    return SceneLookup(hub.playerInteraction);
}
PlayerMovement* KickStarter::playerMovement() {
    return SceneLookup(hub.playerMovement);
}
PlayerCursor* KickStarter::playerCursor() {
    return SceneLookup(hub.playerCursor);
}
PlayerQTE* KickStarter::playerQTE() {
    return SceneLookup(hub.playerQTE);
}
SceneSettings* KickStarter::sceneSettings() {
    return SceneLookup(hub.sceneSettings);
}
NavigationManager* KickStarter::navigationManager() {
    return SceneLookup(hub.navigationManager);
}
ActionListManager* KickStarter::actionListManager() {
    return SceneLookup(hub.actionListManager);
}
LocalVariables* KickStarter::localVariables() {
    return SceneLookup(hub.localVariables);
}
MenuPreview* KickStarter::menuPreview() {
    return SceneLookup(hub.menuPreview);
}
EventManager* KickStarter::eventManager() {
    return SceneLookup(hub.eventManager);
}
KickStarter* KickStarter::kickStarter() {
    return SceneLookup(hub.kickStarter);
}

// Player and cameras ---------------------------------------------------------------------------

Music* KickStarter::music() {
    // The music engine is owned by the state handler's side and is not cached here, so it is null
    // whenever the state handler is.
    StateHandler* handler = stateHandler();
    return handler != nullptr ? handler->GetMusicEngine() : nullptr;
}

Player* KickStarter::player() {
    return hub.player.Get();
}

// Makes a player the active one: releases the old one, prepares the new one's data, then tells the
// save system and the listeners. Setting the current player again does nothing and raises no
// event. Null only releases the old player and empties the handle, also without an event.
void KickStarter::SetPlayer(Player* newPlayer) {
    Player* current = hub.player.Get();
    if (newPlayer == current) {
        return;
    }
    if (current != nullptr && WorldRunning()) {
        // The old player goes back to the scene, so it no longer outlives scene loads.
        Engine::SceneWorld& world = Engine::SceneWorld::Get();
        // The root object is moved, so a player placed below a parent takes its whole hierarchy
        // along. Without an active scene there is nowhere to move it and it stays where it is.
        if (Engine::Scene* active = world.ActiveScene()) {
            world.MoveToScene(current->GetTransform().Root().Owner(), *active);
        }
    }
    // Stored before the set-up below, so code called from there that asks for player() already
    // gets the new one.
    hub.player = newPlayer;
    CachesChanged();
    if (newPlayer == nullptr) {
        return;
    }
    const SettingsManager* settings = settingsManager();
    if (!newPlayer->IsLocalPlayer()) {
        Engine::SceneWorld::Get().KeepAcrossScenes(newPlayer->Owner());
        // With a shared inventory, or with switching off, the held items, documents and objectives
        // carry over to the new player and must not be cleared.
        if (settings != nullptr && settings->playerSwitching == PlayerSwitching::Allow &&
            !settings->shareInventory) {
            // Each player carries its own inventory, documents and objectives.
            if (RuntimeInventory* inventory = runtimeInventory()) {
                inventory->SetNull();
                inventory->RemoveRecipes();
                // Each player carries its own items: the incoming one's come from its record.
                SaveSystem* save = saveSystem();
                if (const PlayerData* record =
                        save != nullptr ? save->GetPlayerData(newPlayer->ID) : nullptr) {
                    inventory->AssignPlayerInventory(
                        InvCollection::LoadData(record->inventoryData));
                }
            }
            if (RuntimeObjectives* objectives = runtimeObjectives()) {
                objectives->ClearUniqueToPlayer();
            }
            if (RuntimeDocuments* documents = runtimeDocuments()) {
                documents->ClearCollection();
            }
        }
    } else {
        // A local player replaces all others for its scene, so every other player found is
        // destroyed, including one kept from an earlier scene.
        std::vector<Player*> players;
        Engine::SceneWorld::Get().FindAll(players, true);
        for (Player* other : players) {
            if (other != newPlayer) {
                Engine::Destroy(&other->Owner());
            }
        }
        // The default player is looked up just for the message; nothing is logged when the
        // settings name none.
        if (const Engine::ObjectTemplate* fallback =
                settings != nullptr ? settings->GetDefaultPlayer(false) : nullptr) {
            VelaDebug::Log("Local player " + newPlayer->Owner().name +
                               " found - this will override the default, " + fallback->name +
                               ", for the duration of scene " + ActiveSceneName(),
                           newPlayer);
        }
    }
    if (StateHandler* handler = stateHandler()) {
        handler->IgnoreNavMeshCollisions();
        handler->UpdateAllMaxVolumes();
        handler->Cameras().ForEach([](_Camera& camera) { camera.ResetTarget(); });
    }
    // The ID is passed on before the event is raised, so a listener that asks the save system for
    // the current player gets the new one.
    if (SaveSystem* save = saveSystem()) {
        save->SetCurrentPlayerID(newPlayer->ID);
    }
    if (EventManager* events = eventManager()) {
        events->Call_OnSetPlayer(newPlayer);
    }
}

// A miss searches the running scenes, so the camera is found even when nobody registered it. A
// failed search is not remembered and is repeated on the next call.
MainCamera* KickStarter::mainCamera() {
    if (MainCamera* live = hub.mainCamera.Get()) {
        return live;
    }
    if (!WorldRunning()) {
        return nullptr;
    }
    MainCamera* found = Engine::FindFirst<MainCamera>();
    hub.mainCamera = found;
    return found;
}

// Null is ignored, so a caller cannot empty the handle this way; ClearVariables does that.
void KickStarter::SetMainCamera(MainCamera* camera) {
    if (camera != nullptr) {
        hub.mainCamera = camera;
        CachesChanged();
    }
}

// Without settings, or with caching off, the engine's answer is passed through fresh, so a change
// of main camera shows at once. With caching on, the first camera found is kept until it is
// destroyed or SetCameraMain replaces it.
Engine::Camera* KickStarter::CameraMain() {
    if (!WorldRunning()) {
        return nullptr;
    }
    const SettingsManager* settings = settingsManager();
    if (settings == nullptr || !settings->cacheCameraMain) {
        return Engine::Camera::Main();
    }
    if (Engine::Camera* cached = hub.cameraMain.Get()) {
        return cached;
    }
    hub.cameraMain = Engine::Camera::Main();
    return hub.cameraMain.Get();
}

void KickStarter::SetCameraMain(Engine::Camera* camera) {
    if (camera != nullptr) {
        hub.cameraMain = camera;
        CachesChanged();
    }
}

Engine::Transform* KickStarter::CameraMainTransform() {
    // The transform is part of the camera's object, so the camera's handle already guards it.
    Engine::Camera* camera = CameraMain();
    return camera != nullptr ? &camera->GetTransform() : nullptr;
}

// Engine objects -------------------------------------------------------------------------------

Engine::SceneObject* KickStarter::GameEngine() {
    return hub.gameEngine.Get();
}
Engine::SceneObject* KickStarter::PersistentEngine() {
    return hub.persistentEngine.Get();
}

// Has two uses. An object replaces the current one and drops all scene component handles. Null
// means "find one if needed": a live handle is kept, otherwise the object that carries a
// SceneSettings is taken, and the component caches are left alone.
void KickStarter::SetGameEngine(Engine::SceneObject* gameEngine) {
    if (gameEngine != nullptr) {
        hub.gameEngine = gameEngine;
        ClearSceneComponentCaches();
        CachesChanged();
        return;
    }
    if (hub.gameEngine || !WorldRunning()) {
        return;
    }
    if (SceneSettings* settings = Engine::FindFirst<SceneSettings>()) {
        hub.gameEngine = &settings->Owner();
    }
}

// Makes sure there is a persistent engine object: a live handle is kept, then an object with a
// StateHandler is adopted, then the prefab is tried, then one is built from scratch. A new engine
// gets Initialise(true); an existing one only registers its initial constant IDs. The result is
// true on every path, so callers that need the engine check the accessors.
bool KickStarter::SetPersistentEngine() {
    if (!hub.persistentEngine && WorldRunning()) {
        if (StateHandler* existing = Engine::FindFirst<StateHandler>()) {
            hub.persistentEngine = &existing->Owner();
        } else {
            Engine::SceneObject* engine = nullptr;
            const SettingsManager* settings = settingsManager();
            // Without settings the prefab is still tried; only an explicit setting turns it off,
            // which leads straight to the built engine and logs no warning.
            if (settings == nullptr || settings->spawnPersistentEnginePrefab) {
                if (const auto* prefab =
                        LoadResourceQuietly<Engine::ObjectTemplate>("PersistentEngine")) {
                    engine = Engine::Instantiate(*prefab);
                    if (engine != nullptr) {
                        // Gives the instance the same name that BuildPersistentEngine uses, so
                        // both routes yield an object of one name.
                        engine->name = "PersistentEngine";
                    }
                } else {
                    VelaDebug::LogWarning(
                        "Could not locate Resources/PersistentEngine prefab - generating from "
                        "scratch.");
                }
            }
            if (engine == nullptr) {
                engine = BuildPersistentEngine();
            }
            // Must come before stateHandler(): components from the prefab are in no cache yet and
            // can be found only through this handle.
            hub.persistentEngine = engine;
            CachesChanged();
            if (StateHandler* handler = stateHandler()) {
                handler->Initialise(true);
            }
            return true;
        }
    }
    // Reached when the engine was already there, as on a later scene start; a newly made engine
    // has returned above.
    if (StateHandler* handler = stateHandler()) {
        handler->RegisterInitialConstantIDs();
    }
    return true;
}

void KickStarter::CheckRequiredManagerPackage(const ManagerPackage* /*package*/) {
    // Comparing the package with the assigned managers is an authoring aid; at run time there is
    // nothing to do with it.
}

// The handle to References stays, so the next read of each manager comes from the same asset while
// it is live. Overrides made through the setters are lost.
void KickStarter::ClearManagerCache() {
    CachesChanged();
    hub.sceneManager.Reset();
    hub.settingsManager.Reset();
    hub.actionsManager.Reset();
    hub.variablesManager.Reset();
    hub.inventoryManager.Reset();
    hub.speechManager.Reset();
    hub.cursorManager.Reset();
    hub.menuManager.Reset();
}

// Forgets the objects without destroying any of them. It ends by searching for a game engine
// object, so scene components stay reachable, while persistent ones read as null until
// SetPersistentEngine is called.
void KickStarter::ClearVariables() {
    CachesChanged();
    // With this handle empty, SetPlayer sees a player that survived a scene load as a new one and
    // runs its whole set-up again.
    hub.player.Reset();
    hub.mainCamera.Reset();
    hub.persistentEngine.Reset();
    hub.gameEngine.Reset();
    ClearManagerCache();
    ClearPersistentComponentCaches();
    ClearSceneComponentCaches();
    SetGameEngine(nullptr);
}

// Start-up -------------------------------------------------------------------------------------

void KickStarter::OnCreate() {
    // Only reports the missing component; creation goes on.
    if (GetComponent<MultiSceneChecker>() == nullptr) {
        VelaDebug::LogError(
            "A 'MultiSceneChecker' component must be attached to the GameEngine prefab - please "
            "re-import Vela.",
            this);
    }
}

// Start-up of one scene. The order is fixed: caches, engine objects, player, then camera, input,
// local variables and scene settings, so each step can use what the earlier ones made available.
// The loading scene returns before anything is cleared, and the handles from the previous scene
// stay valid there.
void KickStarter::Initialise() {
    if (const SettingsManager* settings = settingsManager();
        settings != nullptr && settings->IsInLoadingScene()) {
        VelaDebug::Log(
            "Bypassing regular Vela startup because the current scene is the 'Loading' scene.");
        return;
    }
    ClearVariables();
    // ClearVariables may have picked the engine object of another loaded scene in its search; this
    // puts the one carrying this component in its place.
    SetGameEngine(&Owner());
    // Has to run before PreparePlayer, which reads the save system, and through SetPlayer the
    // inventory, from the persistent engine.
    SetPersistentEngine();
    if (SceneSettings* settings = sceneSettings()) {
        CheckRequiredManagerPackage(settings->requiredManagerPackage.Get());
    }
    PreparePlayer();
    if (MainCamera* camera = mainCamera()) {
        camera->OnInitGameEngine(true);
    } else {
        VelaDebug::LogWarning(
            "No MainCamera found - please click 'Organise room objects' in the Scene Manager to "
            "create one.");
    }
    if (PlayerInput* input = playerInput()) {
        input->OnInitGameEngine();
    }
    if (LocalVariables* variables = localVariables()) {
        variables->OnInitGameEngine();
    }
    if (SceneSettings* settings = sceneSettings()) {
        settings->OnInitGameEngine();
    }
}

// Chooses the active player. With player switching, it is the one whose ID the save system holds
// as current, found in the scene or built from its template. Otherwise the order is: the scene's
// own player, a player with ID 0 that is already present, then the default template.
void KickStarter::PreparePlayer() {
    if (!WorldRunning()) {
        return;
    }
    Engine::SceneWorld& world = Engine::SceneWorld::Get();
    SaveSystem* save = saveSystem();
    if (save != nullptr) {
        // Runs before the search below, so that players it brings in are in the list and are not
        // built a second time.
        save->SpawnAllPlayers();
    }
    std::vector<Player*> players;
    world.FindAll(players);
    const SettingsManager* settings = settingsManager();

    if (settings != nullptr && settings->playerSwitching == PlayerSwitching::Allow) {
        for (Player* local : players) {
            if (local->ID < 0) {
                VelaDebug::LogWarning(
                    "Local Player " + local->Owner().name + " found in scene " + ActiveSceneName() +
                        ". This is not allowed when Player Switching is enabled - in this mode, "
                        "Players can only be spawned in.",
                    local);
            }
        }
        // Player 0 stands in when there is no save system to ask.
        const int32_t playerID = save != nullptr ? save->CurrentPlayerID() : 0;
        // The save system has brought in the players its records place here, the active one
        // among them; a second copy would leave two of one player.
        auto instance = std::ranges::find_if(players, [&](Player* p) { return p->ID == playerID; });
        if (instance != players.end()) {
            SetPlayer(*instance);
        } else if (const Engine::ObjectTemplate* prefab = settings->GetPlayerTemplate(playerID)) {
            SpawnPlayer(*prefab, playerID);
        }
    } else if (settings != nullptr) {
        // A scene's own player takes precedence over the default; once one is chosen the
        // scene is ready.
        for (Player* local : players) {
            if (local->ID == -1) {
                // An ID of -1 marks a scene player that has no number yet. It gets one from its
                // scene that stays negative and clear of the template players: scene index 0 gives
                // -2, index 3 gives -5. Without an active scene the index is -1 and the ID remains
                // -1.
                local->ID = -2 - ActiveSceneIndex();
                SetPlayer(local);
                // SetPlayer may destroy the other players in this list, so the loop must not go on
                // to read them.
                return;
            }
        }
        for (Player* spawned : players) {
            // ID 0 is what the default player gets when it is spawned below, so this finds one
            // kept from an earlier scene and avoids a second copy.
            if (spawned->ID == 0) {
                SetPlayer(spawned);
                return;
            }
        }
        if (const Engine::ObjectTemplate* prefab = settings->GetDefaultPlayer(true)) {
            SpawnPlayer(*prefab, 0);
        }
    }

    Player* active = player();
    // A game whose movement method is None can do without a player, so it gets no warning.
    if (active == nullptr && settings != nullptr &&
        settings->movementMethod != MovementMethod::None) {
        VelaDebug::LogWarning("No Player found - this can be assigned in the Settings Manager.");
    }
    // Stops whatever path or movement the player still had, so it does not carry on into this
    // scene.
    if (active != nullptr) {
        active->EndPath();
        active->Halt(false);
    }
    // Comes last, when the active player has been settled.
    if (save != nullptr) {
        save->SpawnFollowingPlayers();
    }
}

// Switching the framework and restarting --------------------------------------------------------

void KickStarter::TurnOnVela() {
    // The accessor doubles as the test for a started framework: no state handler means no
    // persistent engine is known.
    StateHandler* handler = stateHandler();
    if (handler == nullptr) {
        VelaDebug::LogWarning(
            "Cannot turn Vela on because the PersistentEngine and GameEngine are not present!");
        return;
    }
    // The state changes before the event, so listeners run with the framework already on.
    // TurnOffVela uses the reverse order, so they run while it is still on there too.
    handler->SetVelaState(true);
    if (EventManager* events = eventManager()) {
        events->Call_OnManuallySwitchVela(true);
    }
    VelaDebug::Log("Velakit has been turned on.");
}

void KickStarter::TurnOffVela() {
    StateHandler* handler = stateHandler();
    if (handler == nullptr) {
        VelaDebug::LogWarning("Cannot turn Vela off because it is not on!");
        return;
    }
    if (EventManager* events = eventManager()) {
        events->Call_OnManuallySwitchVela(false);
    }
    handler->SetVelaState(false);
    VelaDebug::Log("Velakit has been turned off.");
}

// Resets the running game and then changes scene. Stored data is cleared before the state handler
// initialises again, so it cannot pick up values from the old game. Each part is optional and
// skipped when its component is absent.
void KickStarter::RestartGame(bool rebuildMenus, int32_t newSceneIndex) {
    if (RuntimeInventory* inventory = runtimeInventory()) {
        inventory->SetNull();
        inventory->RemoveRecipes();
    }
    // The overlay is requested first, before the player is destroyed and the menus may be rebuilt.
    if (const SettingsManager* settings = settingsManager();
        settings != nullptr && settings->blackOutWhenInitialising) {
        if (MainCamera* camera = mainCamera()) {
            camera->overlayFrames = 6;
        }
    }
    if (Player* current = player()) {
        // Destroyed at once rather than later, so player() already gives null in all the steps
        // that follow.
        Engine::DestroyNow(&current->Owner());
    }
    if (SaveSystem* save = saveSystem()) {
        save->ClearAllData();
    }
    if (LevelStorage* storage = levelStorage()) {
        storage->ClearAllLevelData();
    }
    StateHandler* handler = stateHandler();
    if (handler != nullptr) {
        handler->Initialise(rebuildMenus);
    }
    // Raised between the two calls on the handler: listeners see cleared data and an initialised
    // state, and can still act before the global start and the scene change.
    if (EventManager* events = eventManager()) {
        events->Call_OnRestartGame();
    }
    if (handler != nullptr) {
        handler->CanGlobalOnStart();
    }
    // Kept to the end, since the new scene's start-up reads the data and state reset above.
    if (SceneChanger* changer = sceneChanger()) {
        changer->ChangeScene(newSceneIndex, false, true, false);
    }
}

}  // namespace Vela
