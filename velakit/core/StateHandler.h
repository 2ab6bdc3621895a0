#pragma once
// The game-state machine and the framework's one per-frame driver (persistent engine object).
//
// The game state is never stored: it is derived on every read from the scripted flags, open
// pause menus, blocking lists and conversations, and a change is announced once per frame, at
// the end of the late step. Every frame the handler updates the framework's systems in a fixed
// order, each behind its system switch, walking only the components registered with it.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "velakit/core/ComponentRegistry.h"
#include "velakit/core/Event.h"
#include "velakit/core/GameState.h"
#include "velakit/save/ConstantIDManager.h"

namespace Vela {

class Ambience;
class ArrowPrompt;
class BackgroundCamera;
class BackgroundImage;
class Char;
class ConstantID;
class Container;
class DragBase;
class FollowSortingMap;
class Highlight;
class Hotspot;
class ActionListManager;
class KickStarter;
class LimitVisibility;
struct MainData;
class MainCamera;
class Music;
class NavMeshBase;
class Parallax2D;
class PlayerInput;
class PlayerInteraction;
class PlayerMenus;
class Sound;
class SortingMap;
class SubScene;
class Vela_Trigger;
class _Camera;

class StateHandler final : public Engine::Component {
public:
    /// An unordered set of live components (see ComponentRegistry.h).
    template <class T>
    using Registry = ComponentRegistry<T>;

    // State ------------------------------------------------------------------------------------
    /// Derived on every read; first match wins: scripted pause, pause menus, scripted cutscene,
    /// forced camera overlay, an interaction being prepared, a blocking list, a conversation.
    /// The components it reads are found once (see StateSources), and the registry answers
    /// without a walk, so a read costs a few loads.
    GameState gameState() const;
    /// False while the framework is off; true in Normal, and in DialogOptions when the settings
    /// allow gameplay during conversations.
    bool IsInGameplay() const;
    /// The same for a state already derived (the switch of a disabled framework still holds).
    bool IsInGameplay(GameState state) const;
    bool IsInCutscene() const;
    bool IsPaused() const;
    bool IsVelaEnabled() const { return !isVelaDisabled_; }
    bool CanInteract() const { return !interactionIsOff_; }
    bool CanInteractWithDraggables() const { return !draggablesIsOff_; }
    bool AreTriggersDisabled() const { return triggerIsOff_; }
    bool AreCamerasDisabled() const { return cameraIsOff_; }

    bool EnforceCutsceneMode() const { return inScriptedCutscene_; }
    void SetEnforceCutsceneMode(bool enforce) { inScriptedCutscene_ = enforce; }
    bool EnforcePauseMode() const { return inScriptedPause_; }
    void SetEnforcePauseMode(bool enforce) { inScriptedPause_ = enforce; }

    // System switches: each setter stores the inverse of its argument in the "is off" flag.
    void SetVelaState(bool state) { isVelaDisabled_ = !state; }
    void SetCursorSystem(bool state) { cursorIsOff_ = !state; }
    void SetInputSystem(bool state) { inputIsOff_ = !state; }
    /// Turning interaction off also deselects the current hotspot.
    void SetInteractionSystem(bool state);
    /// Turning draggables off also makes the input let go of what it holds.
    void SetDraggableSystem(bool state);
    void SetMenuSystem(bool state) { menuIsOff_ = !state; }
    void SetMovementSystem(bool state) { movementIsOff_ = !state; }
    void SetCameraSystem(bool state) { cameraIsOff_ = !state; }
    void SetTriggerSystem(bool state) { triggerIsOff_ = !state; }
    void SetPlayerSystem(bool state) { playerIsOff_ = !state; }
    bool CursorIsOff() const { return cursorIsOff_; }
    bool InputIsOff() const { return inputIsOff_; }
    bool InteractionIsOff() const { return interactionIsOff_; }
    bool DraggablesIsOff() const { return draggablesIsOff_; }
    bool MenuIsOff() const { return menuIsOff_; }
    bool MovementIsOff() const { return movementIsOff_; }
    bool CameraIsOff() const { return cameraIsOff_; }
    bool TriggerIsOff() const { return triggerIsOff_; }
    bool PlayerIsOff() const { return playerIsOff_; }

    // Start-up ---------------------------------------------------------------------------------
    /// Readies the persistent components (when the persistent engine object is built, and on
    /// restart).
    void Initialise(bool rebuildMenus);
    /// Registers every ConstantID in the loaded scenes.
    void RegisterInitialConstantIDs();
    /// Registers every enabled registry member already in the loaded scenes.
    void RegisterLiveComponents();
    /// The once-per-start-up work of a scene start; false when it was already done or no global
    /// on-start list ran.
    bool PlayGlobalOnStart();
    /// Lets the next scene start run the global on-start work again.
    void CanGlobalOnStart() { runAtLeastOnce_ = false; }

    // Registries -------------------------------------------------------------------------------
    void Register(KickStarter* kickStarter);
    void Unregister(KickStarter* kickStarter);
    void Register(ConstantID* constantID);
    void Unregister(ConstantID* constantID);
    void Register(ArrowPrompt* arrowPrompt);
    void Unregister(ArrowPrompt* arrowPrompt);
    void Register(DragBase* dragBase);
    void Unregister(DragBase* dragBase);
    void Register(Parallax2D* parallax2D);
    void Unregister(Parallax2D* parallax2D);
    /// Raises OnRegisterHotspot when the hotspot is newly added.
    void Register(Hotspot* hotspot);
    /// Raises OnRegisterHotspot when the hotspot was present.
    void Unregister(Hotspot* hotspot);
    void Register(Highlight* highlight);
    void Unregister(Highlight* highlight);
    void Register(Vela_Trigger* trigger);
    void Unregister(Vela_Trigger* trigger);
    void Register(_Camera* camera);
    void Unregister(_Camera* camera);
    void Register(Sound* sound);
    void Unregister(Sound* sound);
    void Register(LimitVisibility* limitVisibility);
    void Unregister(LimitVisibility* limitVisibility);
    void Register(Char* character);
    void Unregister(Char* character);
    /// Updates the follower's sorting map at once.
    void Register(FollowSortingMap* follower);
    void Unregister(FollowSortingMap* follower);
    /// A newly added mesh ignores collisions with the scene's colliders.
    void Register(NavMeshBase* navMesh);
    void Unregister(NavMeshBase* navMesh);
    void Register(SortingMap* sortingMap);
    void Unregister(SortingMap* sortingMap);
    /// A newly added background camera updates its rectangle.
    void Register(BackgroundCamera* camera);
    void Unregister(BackgroundCamera* camera);
    void Register(BackgroundImage* image);
    void Unregister(BackgroundImage* image);
    void Register(Container* container);
    void Unregister(Container* container);

    const Registry<Char>& Characters() const { return characters_; }
    const Registry<Sound>& Sounds() const { return sounds_; }
    const Registry<Hotspot>& Hotspots() const { return hotspots_; }
    const Registry<FollowSortingMap>& FollowSortingMaps() const { return followSortingMaps_; }
    const Registry<SortingMap>& SortingMaps() const { return sortingMaps_; }
    const Registry<BackgroundCamera>& BackgroundCameras() const { return backgroundCameras_; }
    const Registry<BackgroundImage>& BackgroundImages() const { return backgroundImages_; }
    const Registry<Container>& Containers() const { return containers_; }
    const Registry<_Camera>& Cameras() const { return cameras_; }
    const Registry<NavMeshBase>& NavMeshBases() const { return navMeshBases_; }
    const ConstantIDManager& GetConstantIDManager() const { return constantIDManager_; }
    ConstantIDManager& GetConstantIDManager() { return constantIDManager_; }
    /// The KickStarter of the current main scene, or none.
    KickStarter* ActiveKickStarter() const { return activeKickStarter_.Get(); }

    // Utilities --------------------------------------------------------------------------------
    /// Hands the scene's colliders to each navigation mesh so it ignores them.
    void IgnoreNavMeshCollisions();
    void UpdateAllMaxVolumes();
    /// The music player, created on first use.
    Music* GetMusicEngine();
    /// The ambience player, created on first use.
    Ambience* GetAmbienceEngine();

    // Saving ------------------------------------------------------------------------------------
    /// Writes the eight saved system locks (not the draggables lock) into the record.
    MainData SaveMainData(MainData data) const;
    /// Reads the eight system locks back and creates the music and ambience players if missing.
    void LoadMainData(const MainData& data);

    /// The engine's audio-listener pause (false without a runtime).
    static bool AudioListenerPaused();
    static void SetAudioListenerPaused(bool paused);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnPhysicsStep() override;
    void OnDrawGui() override;

private:
    // The components the game state is read from, as the service hub gave them; kept until the
    // hub's caches change (KickStarter::CacheVersion) or one of them goes, when the hub is asked
    // again. Any of them may be missing, and is then asked for on every read, as it could appear.
    struct StateSources {
        uint64_t hubVersion = ~uint64_t{0};
        Engine::Ref<PlayerMenus> menus;
        Engine::Ref<ActionListManager> lists;
        Engine::Ref<MainCamera> camera;
        Engine::Ref<PlayerInteraction> interaction;
        Engine::Ref<PlayerInput> input;
    };
    const StateSources& Sources() const;
    template <class T>
    static T* Source(Engine::Ref<T>& kept, T* (*find)());
    /// The first two steps of the precedence, the only ones that give Paused: true with `state`
    /// set when they decide it.
    bool PauseDecides(GameState& state) const;

    bool CanRun() const { return !isVelaDisabled_ && activeKickStarter_; }
    void UpdateHotspots();
    void DrawInLoading(bool inLoadingScene);
    void DrawStatusWindow() {}
    void OnEnterGameState(GameState state);
    void OnInitialiseScene() { inScriptedCutscene_ = false; }
    void OnAddSubScene(SubScene* /*subScene*/) { IgnoreNavMeshCollisions(); }

    Engine::Ref<Music> music_;
    Engine::Ref<Ambience> ambience_;
    bool inScriptedCutscene_ = false;
    bool inScriptedPause_ = false;
    GameState previousUpdateState_ = GameState::Normal;
    bool isVelaDisabled_ = false;
    bool cursorIsOff_ = false;
    bool inputIsOff_ = false;
    bool interactionIsOff_ = false;
    bool draggablesIsOff_ = false;
    bool menuIsOff_ = false;
    bool movementIsOff_ = false;
    bool cameraIsOff_ = false;
    bool triggerIsOff_ = false;
    bool playerIsOff_ = false;
    bool runAtLeastOnce_ = false;
    Engine::Ref<KickStarter> activeKickStarter_;

    Registry<ArrowPrompt> arrowPrompts_;
    Registry<DragBase> dragBases_;
    Registry<Parallax2D> parallax2Ds_;
    Registry<Hotspot> hotspots_;
    Registry<Highlight> highlights_;
    Registry<Vela_Trigger> triggers_;
    Registry<_Camera> cameras_;
    Registry<Sound> sounds_;
    Registry<LimitVisibility> limitVisibilitys_;
    Registry<Char> characters_;
    Registry<FollowSortingMap> followSortingMaps_;
    Registry<NavMeshBase> navMeshBases_;
    Registry<SortingMap> sortingMaps_;
    Registry<BackgroundCamera> backgroundCameras_;
    Registry<BackgroundImage> backgroundImages_;
    Registry<Container> containers_;
    ConstantIDManager constantIDManager_;

    mutable StateSources sources_;

    EventSubscription enterGameState_;
    EventSubscription initialiseScene_;
    EventSubscription addSubScene_;
};

}  // namespace Vela
