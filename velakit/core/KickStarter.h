#pragma once
// The service hub: the class-level directory through which the framework reaches the eight
// managers and every runtime component, and the start-up of each scene.
//
// Every accessor caches what it finds as a weak handle, so the common call is one liveness test
// and a return; a cache whose object was destroyed reads as empty and heals on the next call.
// Managers come from the References asset in the resources folder; persistent components from
// the persistent engine object; scene components from the scene's game engine object. Each
// accessor returns none when the thing does not exist.

#include <cstdint>

#include "engine/scene/Component.h"

namespace Engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Vela {

class ActionListAssetManager;
class ActionListManager;
class ActionsManager;
class CursorManager;
class Dialog;
class EventManager;
class InventoryManager;
class LevelStorage;
class LocalVariables;
class MainCamera;
class ManagerPackage;
class MenuManager;
class MenuPreview;
class MenuSystem;
class Music;
class NavigationManager;
class Options;
class Player;
class PlayerCursor;
class PlayerInput;
class PlayerInteraction;
class PlayerMenus;
class PlayerMovement;
class PlayerQTE;
class References;
class RuntimeDocuments;
class RuntimeInventory;
class RuntimeLanguages;
class RuntimeObjectives;
class RuntimeVariables;
class SaveSystem;
class SceneChanger;
class SceneManager;
class SceneSettings;
class SettingsManager;
class SpeechManager;
class StateHandler;
class VariablesManager;

class KickStarter final : public Engine::Component {
public:
    // Managers. Each setter overwrites the cache.
    static SceneManager* sceneManager();
    static void SetSceneManager(SceneManager* manager);
    static SettingsManager* settingsManager();
    static void SetSettingsManager(SettingsManager* manager);
    static ActionsManager* actionsManager();
    static void SetActionsManager(ActionsManager* manager);
    static VariablesManager* variablesManager();
    static void SetVariablesManager(VariablesManager* manager);
    static InventoryManager* inventoryManager();
    static void SetInventoryManager(InventoryManager* manager);
    static SpeechManager* speechManager();
    static void SetSpeechManager(SpeechManager* manager);
    static CursorManager* cursorManager();
    static void SetCursorManager(CursorManager* manager);
    static MenuManager* menuManager();
    static void SetMenuManager(MenuManager* manager);
    /// The References asset: "References" from the resources folder, else the first one alive.
    static References* references();

    // Components of the persistent engine object.
    static Options* options();
    static RuntimeInventory* runtimeInventory();
    static RuntimeVariables* runtimeVariables();
    static PlayerMenus* playerMenus();
    static StateHandler* stateHandler();
    static SceneChanger* sceneChanger();
    static SaveSystem* saveSystem();
    static LevelStorage* levelStorage();
    static RuntimeLanguages* runtimeLanguages();
    static RuntimeDocuments* runtimeDocuments();
    static RuntimeObjectives* runtimeObjectives();
    static ActionListAssetManager* actionListAssetManager();

    // Components of the scene's game engine object.
    static MenuSystem* menuSystem();
    static Dialog* dialog();
    static PlayerInput* playerInput();
    static PlayerInteraction* playerInteraction();
    static PlayerMovement* playerMovement();
    static PlayerCursor* playerCursor();
    static PlayerQTE* playerQTE();
    static SceneSettings* sceneSettings();
    static NavigationManager* navigationManager();
    static ActionListManager* actionListManager();
    static LocalVariables* localVariables();
    static MenuPreview* menuPreview();
    static EventManager* eventManager();
    static KickStarter* kickStarter();

    /// The state handler's music player (created on first use), or none without a state handler.
    static Music* music();
    static Player* player();
    /// Makes `newPlayer` the active player (see the player switch in KickStarter.cpp).
    static void SetPlayer(Player* newPlayer);
    /// The cached main camera; when absent, the first one in the loaded scenes.
    static MainCamera* mainCamera();
    /// Ignores none.
    static void SetMainCamera(MainCamera* camera);
    /// The engine's main camera; fetched once when the settings' `cacheCameraMain` is set.
    static Engine::Camera* CameraMain();
    /// Ignores none; drops the cached transform.
    static void SetCameraMain(Engine::Camera* camera);
    static Engine::Transform* CameraMainTransform();

    static Engine::SceneObject* GameEngine();
    static Engine::SceneObject* PersistentEngine();

    /// With an object: it becomes the game engine object and the scene component caches are
    /// emptied. With none while no game engine object is known: the object of the first
    /// SceneSettings in the loaded scenes becomes it.
    static void SetGameEngine(Engine::SceneObject* gameEngine = nullptr);
    /// Finds or builds the persistent engine object. Always true.
    static bool SetPersistentEngine();
    /// At run time only tests the package against none.
    static void CheckRequiredManagerPackage(const ManagerPackage* package);
    static void ClearManagerCache();
    /// Drops every cached object, then looks for the game engine object again.
    static void ClearVariables();

    /// The scene's start-up, called by its MultiSceneChecker once the managers check out.
    void Initialise();
    /// Finds, spawns and readies the scene's player.
    static void PreparePlayer();

    static void TurnOnVela();
    static void TurnOffVela();
    /// Clears the game's state and reloads from the scene with that build index.
    static void RestartGame(bool rebuildMenus, int32_t newSceneIndex);

    /// Goes up whenever a cache is overwritten or cleared (not when an empty one is filled), so
    /// that code keeping what an accessor returned knows when to ask again: until then, what it
    /// kept is what the accessor would return, for as long as it is alive.
    static uint64_t CacheVersion() { return cacheVersion_; }

protected:
    void OnCreate() override;

private:
    static void CachesChanged() { ++cacheVersion_; }
    static uint64_t cacheVersion_;
};

}  // namespace Vela
