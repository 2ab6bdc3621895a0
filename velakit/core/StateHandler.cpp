/*
 * Runs the framework's frame: the engine callbacks near the end call input, interaction, menus,
 * movement, characters and cameras in a fixed order, then draw. The game state is derived on
 * request by gameState from two scripted flags and the live subsystems, and OnLateUpdate compares
 * it with the last one it saw to announce a change. Components join and leave registries through
 * Register and Unregister, and the callbacks walk the registries they need. Flags that mark a
 * system as off gate the steps, and eight of them travel in a save. Initialise sets up the
 * persistent subsystems in order, while PlayGlobalOnStart does its work once per run of the
 * handler.
 */
#include "velakit/core/StateHandler.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Time.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/audio/Ambience.h"
#include "velakit/audio/AudioSettings.h"
#include "velakit/audio/Music.h"
#include "velakit/audio/Sound.h"
#include "velakit/camera/BackgroundCamera.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/camera/_Camera.h"
#include "velakit/characters/Char.h"
#include "velakit/characters/NavMeshBase.h"
#include "velakit/characters/Player.h"
#include "velakit/characters/PlayerMovement.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/dialogue/Dialog.h"
#include "velakit/dialogue/RuntimeLanguages.h"
#include "velakit/effects/ArrowPrompt.h"
#include "velakit/effects/BackgroundImage.h"
#include "velakit/effects/FollowSortingMap.h"
#include "velakit/effects/LimitVisibility.h"
#include "velakit/effects/Parallax2D.h"
#include "velakit/effects/SortingMap.h"
#include "velakit/effects/Vela_Trigger.h"
#include "velakit/input/CursorManager.h"
#include "velakit/input/PlayerCursor.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/input/PlayerQTE.h"
#include "velakit/interaction/Highlight.h"
#include "velakit/interaction/Hotspot.h"
#include "velakit/interaction/PlayerInteraction.h"
#include "velakit/inventory/Container.h"
#include "velakit/inventory/RuntimeInventory.h"
#include "velakit/journal/RuntimeDocuments.h"
#include "velakit/journal/RuntimeObjectives.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/movables/DragBase.h"
#include "velakit/options/Options.h"
#include "velakit/save/ConstantID.h"
#include "velakit/save/LevelStorage.h"
#include "velakit/save/MainData.h"
#include "velakit/save/SaveSystem.h"
#include "velakit/scenes/SceneChanger.h"
#include "velakit/variables/RuntimeVariables.h"

namespace Vela {
namespace {

// Tolerates missing settings: without them no scene counts as the loading scene, so the callbacks
// carry on as in an ordinary scene.
bool InLoadingScene(const SettingsManager* settings) {
    return settings != nullptr && settings->IsInLoadingScene();
}

// Builds a soundtrack player: its own object, kept across scenes like the handler that owns it.
template <class T>
T* CreateSoundtrackPlayer(const char* objectName) {
    Engine::SceneWorld& world = Engine::SceneWorld::Get();
    Engine::SceneObject* object = world.CreateObject(objectName);
    world.KeepAcrossScenes(*object);
    auto* source = object->AddComponent<Engine::AudioSource>();
    // The source must not start by itself, since what plays is up to the player component added
    // below. With no spatial blend the soundtrack is not placed in the scene, so it does not
    // matter where this object stands.
    source->playOnCreation = false;
    source->spatialBlend = 0;
    return object->AddComponent<T>();
}

}  // namespace

// State -----------------------------------------------------------------------------------------

template <class T>
T* StateHandler::Source(Engine::Ref<T>& kept, T* (*find)()) {
    // A kept reference that still resolves is returned without a lookup. Otherwise `find` runs and
    // its result is kept, even when null, so an absent subsystem is looked up again on each call
    // until it turns up.
    if (T* live = kept.Get()) {
        return live;
    }
    T* found = find();
    kept = found;
    return found;
}

// Hands out the cached subsystem references after checking them against the hub's cache version.
// When the version has moved on, every entry is dropped at once and Source refills them one by one
// as they are asked for.
const StateHandler::StateSources& StateHandler::Sources() const {
    if (sources_.hubVersion != KickStarter::CacheVersion()) {
        sources_ = {};
        // Must follow the clearing, which also wipes the stored version. Without it the versions
        // could go on differing and the cache would be emptied on each call.
        sources_.hubVersion = KickStarter::CacheVersion();
    }
    return sources_;
}

// Covers the top of the state precedence, shared by gameState and IsPaused. Returns true when the
// state is settled and written to `state`; on false, `state` is left as the caller set it.
bool StateHandler::PauseDecides(GameState& state) const {
    if (inScriptedPause_) {
        state = GameState::Paused;
        return true;
    }
    // Called for its effect, not its result: outdated references are dropped before the Source
    // calls below. The later steps of gameState rely on this too, as they read `sources_` without
    // checking the version themselves.
    Sources();
    if (const PlayerMenus* menus = Source(sources_.menus, &KickStarter::playerMenus);
        menus != nullptr && menus->ArePauseMenusOn(nullptr)) {
        const ActionListManager* lists = Source(sources_.lists, &KickStarter::actionListManager);
        // A pause menu does not always mean Paused. If action lists that are not frozen are
        // blocking gameplay while the menu is on, the state is Cutscene, and so OnEnterGameState
        // is not asked to stop time for them.
        state = lists != nullptr && lists->IsGameplayBlockedAndUnfrozen() ? GameState::Cutscene
                                                                          : GameState::Paused;
        return true;
    }
    return false;
}

// The first match wins: scripted pause, pause menu, scripted cutscene, forced camera overlay,
// pre-interaction cutscene, blocking action lists, conversation, and Normal when none applies. For
// example, a conversation that is open while an action list blocks gameplay gives Cutscene, and
// DialogOptions only once the list stops blocking. Each call walks these steps afresh, so callers
// that need the answer several times keep it in a local.
GameState StateHandler::gameState() const {
    GameState state = GameState::Normal;
    if (PauseDecides(state)) {
        return state;
    }
    if (inScriptedCutscene_) {
        return GameState::Cutscene;
    }
    if (const MainCamera* camera = Source(sources_.camera, &KickStarter::mainCamera);
        camera != nullptr && camera->IsShowingForcedOverlay()) {
        return GameState::Cutscene;
    }
    if (const PlayerInteraction* interaction =
            Source(sources_.interaction, &KickStarter::playerInteraction);
        interaction != nullptr && interaction->inPreInteractionCutscene) {
        return GameState::Cutscene;
    }
    if (const ActionListManager* lists = Source(sources_.lists, &KickStarter::actionListManager);
        lists != nullptr && lists->IsGameplayBlocked(nullptr, false)) {
        return GameState::Cutscene;
    }
    if (const PlayerInput* input = Source(sources_.input, &KickStarter::playerInput);
        input != nullptr && input->IsInConversation(true)) {
        return GameState::DialogOptions;
    }
    return GameState::Normal;
}

bool StateHandler::IsInGameplay() const {
    return IsInGameplay(gameState());
}

// Takes the state as an argument so that a caller who has just derived it, such as OnUpdate, need
// not derive it again. DialogOptions counts as gameplay only when the settings allow play during
// conversations; Paused and Cutscene do not count.
bool StateHandler::IsInGameplay(GameState state) const {
    if (isVelaDisabled_) {
        return false;
    }
    switch (state) {
        case GameState::Normal:
            return true;
        case GameState::DialogOptions: {
            const SettingsManager* settings = KickStarter::settingsManager();
            return settings != nullptr && settings->allowGameplayDuringConversations;
        }
        default:
            return false;
    }
}

// False while the framework is disabled, even if the derived state is Cutscene.
bool StateHandler::IsInCutscene() const {
    return !isVelaDisabled_ && gameState() == GameState::Cutscene;
}

bool StateHandler::IsPaused() const {
    // Only the first two steps of the precedence give Paused: the rest need not be asked.
    GameState state = GameState::Normal;
    // The second comparison is needed because PauseDecides can also settle on Cutscene. It must
    // stay to the right of the call, which is what fills in `state`.
    return !isVelaDisabled_ && PauseDecides(state) && state == GameState::Paused;
}

// Turning the system off also deselects the current hotspot, because OnUpdate stops calling
// UpdateInteraction while the flag is set. Turning it on only clears the flag; no earlier
// selection is brought back.
void StateHandler::SetInteractionSystem(bool state) {
    interactionIsOff_ = !state;
    if (!state) {
        if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
            interaction->DeselectHotspot(true);
        }
    }
}

// Switching off makes the input let go of what it is dragging, so nothing stays held while
// grabbing is refused.
void StateHandler::SetDraggableSystem(bool state) {
    draggablesIsOff_ = !state;
    if (!state) {
        if (PlayerInput* input = KickStarter::playerInput()) {
            input->LetGo();
        }
    }
}

// Start-up -------------------------------------------------------------------------------------

void StateHandler::Initialise(bool rebuildMenus) {
    RegisterInitialConstantIDs();
    // Components enabled before the persistent engine existed (objects created ahead of the game
    // engine object) found no handler to join; take them in now.
    RegisterLiveComponents();
    // A pause sets the time scale to 0, so normal speed is put back here in case one was in force.
    Engine::Time::SetTimeScale(1);
    Engine::SceneWorld::Get().KeepAcrossScenes(Owner());

    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->OnInitPersistentEngine();
    }
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
        inventory->OnInitPersistentEngine();
    }
    if (SaveSystem* save = KickStarter::saveSystem()) {
        save->SetInitialPlayerID();
    }
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages()) {
        languages->OnInitPersistentEngine();
    }
    // Variables take part twice. Their values are transferred here, before the audio settings and
    // options start, and their own initialisation waits until the options and level storage have
    // had theirs. The pointer is kept for that second step.
    RuntimeVariables* variables = KickStarter::runtimeVariables();
    if (variables != nullptr) {
        variables->TransferFromManager();
    }
    AudioSettings::Start();
    if (Options* options = KickStarter::options()) {
        options->OnInitPersistentEngine();
    }
    if (LevelStorage* storage = KickStarter::levelStorage()) {
        storage->OnInitPersistentEngine();
    }
    if (variables != nullptr) {
        variables->OnInitPersistentEngine();
    }
    if (RuntimeDocuments* documents = KickStarter::runtimeDocuments()) {
        documents->OnInitPersistentEngine();
    }
    if (RuntimeObjectives* objectives = KickStarter::runtimeObjectives()) {
        objectives->OnInitPersistentEngine();
    }
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        // With `rebuildMenus` false the existing menus are kept and only recalculated, which
        // happens in both cases.
        if (rebuildMenus) {
            menus->OnInitPersistentEngine();
        }
        menus->RecalculateAll();
    }
}

namespace {
// Registers every enabled T already in the loaded scenes (the sets ignore repeats).
template <class T>
void RegisterEnabled(StateHandler& handler) {
    std::vector<T*> found;
    Engine::SceneWorld::Get().FindAll(found);
    for (T* item : found) {
        // A disabled component is passed over, since components join the handler as they are
        // enabled.
        if (item->IsActiveAndEnabled()) {
            handler.Register(item);
        }
    }
}
}  // namespace

// The template argument picks the Register overload, and with it the registry and any side effect,
// such as the event sent for a hotspot. A type given a registry of its own needs a line here as
// well, or instances enabled ahead of the handler would miss their updates.
void StateHandler::RegisterLiveComponents() {
    RegisterEnabled<ArrowPrompt>(*this);
    RegisterEnabled<DragBase>(*this);
    RegisterEnabled<Parallax2D>(*this);
    RegisterEnabled<Hotspot>(*this);
    RegisterEnabled<Highlight>(*this);
    RegisterEnabled<Vela_Trigger>(*this);
    RegisterEnabled<_Camera>(*this);
    RegisterEnabled<Sound>(*this);
    RegisterEnabled<LimitVisibility>(*this);
    RegisterEnabled<Char>(*this);
    RegisterEnabled<FollowSortingMap>(*this);
    RegisterEnabled<NavMeshBase>(*this);
    RegisterEnabled<SortingMap>(*this);
    RegisterEnabled<BackgroundCamera>(*this);
    RegisterEnabled<BackgroundImage>(*this);
    RegisterEnabled<Container>(*this);
}

// Unlike RegisterEnabled, this makes no check for being enabled: each ConstantID that the search
// returns is registered.
void StateHandler::RegisterInitialConstantIDs() {
    std::vector<ConstantID*> found;
    Engine::SceneWorld::Get().FindAll(found);
    for (ConstantID* constantID : found) {
        constantIDManager_.Register(constantID);
    }
}

// Returns true only when it has started the settings' start-up action list. A repeated call, or
// settings without such a list, gives false.
bool StateHandler::PlayGlobalOnStart() {
    if (runAtLeastOnce_) {
        return false;
    }
    // Set before any of the work, so a call that arrives while the menus or the action list are
    // starting returns at once instead of starting them again.
    runAtLeastOnce_ = true;
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->ShowEnabledOnStartMenus();
    }
    // Asked after the start menus are shown, because one of them may be a pause menu. In that case
    // the state is Paused and the listener is left as it is.
    if (gameState() != GameState::Paused) {
        SetAudioListenerPaused(false);
    }
    // The settings' active inputs arrive with the input model.
    const SettingsManager* settings = KickStarter::settingsManager();
    if (settings != nullptr && settings->actionListOnStart) {
        AdvGame::RunActionListAsset(settings->actionListOnStart.Get(), -1, 0);
        return true;
    }
    return false;
}

// Registries -----------------------------------------------------------------------------------

void StateHandler::Register(KickStarter* kickStarter) {
    // The latest one to register becomes the active one, replacing any earlier one without notice.
    activeKickStarter_ = kickStarter;
}

void StateHandler::Unregister(KickStarter* kickStarter) {
    // Only the active one may clear the slot. If scene B's KickStarter registers before scene A's
    // leaves, A's call finds B in the slot and must not empty it.
    if (kickStarter != nullptr && activeKickStarter_ == kickStarter) {
        activeKickStarter_.Reset();
    }
}

void StateHandler::Register(ConstantID* constantID) {
    constantIDManager_.Register(constantID);
}
void StateHandler::Unregister(ConstantID* constantID) {
    constantIDManager_.Unregister(constantID);
}

void StateHandler::Register(Hotspot* hotspot) {
    // Add reports whether the hotspot was newly taken in, so registering the same one twice sends
    // the event once.
    if (hotspots_.Add(hotspot)) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnRegisterHotspot(hotspot, true);
        }
    }
}

void StateHandler::Unregister(Hotspot* hotspot) {
    // The event goes out only if the hotspot was in the registry, which keeps the notices of
    // joining and leaving in pairs.
    if (hotspots_.Remove(hotspot)) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnRegisterHotspot(hotspot, false);
        }
    }
}

void StateHandler::Register(FollowSortingMap* follower) {
    followSortingMaps_.Add(follower);
    // The result of Add is not consulted, so a follower that registers again refreshes its sorting
    // map again. That is why null has to be tested here.
    if (follower != nullptr) {
        follower->UpdateSortingMap();
    }
}

void StateHandler::Register(NavMeshBase* navMesh) {
    // A mesh that joins late sets up its ignored collisions at once; IgnoreNavMeshCollisions
    // repeats the step for the meshes already registered.
    if (navMeshBases_.Add(navMesh)) {
        navMesh->IgnoreCollisions();
    }
}

void StateHandler::Register(BackgroundCamera* camera) {
    // A newly added camera gets its view rectangle straight away rather than waiting for some
    // later refresh. Repeats are skipped.
    if (backgroundCameras_.Add(camera)) {
        camera->UpdateRect();
    }
}

// From here to the end of the section, joining and leaving only change the registry: no event is
// sent and no method of the component is called.
void StateHandler::Register(ArrowPrompt* arrowPrompt) {
    arrowPrompts_.Add(arrowPrompt);
}
void StateHandler::Unregister(ArrowPrompt* arrowPrompt) {
    arrowPrompts_.Remove(arrowPrompt);
}
void StateHandler::Register(DragBase* dragBase) {
    dragBases_.Add(dragBase);
}
void StateHandler::Unregister(DragBase* dragBase) {
    dragBases_.Remove(dragBase);
}
void StateHandler::Register(Parallax2D* parallax2D) {
    parallax2Ds_.Add(parallax2D);
}
void StateHandler::Unregister(Parallax2D* parallax2D) {
    parallax2Ds_.Remove(parallax2D);
}
void StateHandler::Register(Highlight* highlight) {
    highlights_.Add(highlight);
}
void StateHandler::Unregister(Highlight* highlight) {
    highlights_.Remove(highlight);
}
void StateHandler::Register(Vela_Trigger* trigger) {
    triggers_.Add(trigger);
}
void StateHandler::Unregister(Vela_Trigger* trigger) {
    triggers_.Remove(trigger);
}
void StateHandler::Register(_Camera* camera) {
    cameras_.Add(camera);
}
void StateHandler::Unregister(_Camera* camera) {
    cameras_.Remove(camera);
}
void StateHandler::Register(Sound* sound) {
    sounds_.Add(sound);
}
void StateHandler::Unregister(Sound* sound) {
    sounds_.Remove(sound);
}
void StateHandler::Register(LimitVisibility* limitVisibility) {
    limitVisibilitys_.Add(limitVisibility);
}
void StateHandler::Unregister(LimitVisibility* limitVisibility) {
    limitVisibilitys_.Remove(limitVisibility);
}
// Players are kept in the same registry as other characters. The frame callbacks tell them apart
// with IsPlayer when the player system is off.
void StateHandler::Register(Char* character) {
    characters_.Add(character);
}
void StateHandler::Unregister(Char* character) {
    characters_.Remove(character);
}
void StateHandler::Unregister(FollowSortingMap* follower) {
    followSortingMaps_.Remove(follower);
}
void StateHandler::Unregister(NavMeshBase* navMesh) {
    navMeshBases_.Remove(navMesh);
}
void StateHandler::Register(SortingMap* sortingMap) {
    sortingMaps_.Add(sortingMap);
}
void StateHandler::Unregister(SortingMap* sortingMap) {
    sortingMaps_.Remove(sortingMap);
}
void StateHandler::Unregister(BackgroundCamera* camera) {
    backgroundCameras_.Remove(camera);
}
void StateHandler::Register(BackgroundImage* image) {
    backgroundImages_.Add(image);
}
void StateHandler::Unregister(BackgroundImage* image) {
    backgroundImages_.Remove(image);
}
void StateHandler::Register(Container* container) {
    containers_.Add(container);
}
void StateHandler::Unregister(Container* container) {
    containers_.Remove(container);
}

// Utilities ------------------------------------------------------------------------------------

void StateHandler::IgnoreNavMeshCollisions() {
    // Colliders arrive with the physics service; each mesh is told to ignore what exists.
    navMeshBases_.ForEach([](NavMeshBase& navMesh) { navMesh.IgnoreCollisions(); });
}

// Reaches registered sounds only, so one that has left the registry keeps the maximum volume it
// had.
void StateHandler::UpdateAllMaxVolumes() {
    sounds_.ForEach([](Sound& sound) { sound.SetMaxVolume(); });
}

// The player is made on first request, and made again if the kept reference no longer resolves.
// Code that must not create one, such as SaveMainData, reads `music_` directly instead.
Music* StateHandler::GetMusicEngine() {
    if (!music_) {
        music_ = CreateSoundtrackPlayer<Music>("_Music");
    }
    return music_.Get();
}

// Created on demand in the same way as the music player, on a separate object with its own audio
// source.
Ambience* StateHandler::GetAmbienceEngine() {
    if (!ambience_) {
        ambience_ = CreateSoundtrackPlayer<Ambience>("_Ambience");
    }
    return ambience_.Get();
}

// Engine callbacks -----------------------------------------------------------------------------

void StateHandler::OnEnable() {
    // The subscriptions are held in members because the lambdas capture a bare `this`: they must
    // end when the handler is disabled.
    enterGameState_ =
        EventManager::OnEnterGameState.Add([this](GameState state) { OnEnterGameState(state); });
    initialiseScene_ = EventManager::OnInitialiseScene.Add([this] { OnInitialiseScene(); });
    addSubScene_ =
        EventManager::OnAddSubScene.Add([this](SubScene* subScene) { OnAddSubScene(subScene); });
}

void StateHandler::OnDisable() {
    // Resetting the handles ends the subscriptions made in OnEnable, so no event reaches a
    // disabled handler and enabling it again does not subscribe twice.
    enterGameState_.Reset();
    initialiseScene_.Reset();
    addSubScene_.Reset();
}

// Entering Paused stops the audio listener and time; entering another state undoes that, but only
// if time is in fact stopped.
void StateHandler::OnEnterGameState(GameState state) {
    if (state == GameState::Paused) {
        // On the very first frame game time is still 0: a pause menu open at start-up must not
        // freeze the scene's own start.
        if (Engine::Time::GameTime() > 0) {
            SetAudioListenerPaused(true);
            Engine::Time::SetTimeScale(0);
        }
        return;
    }
    // A scale above 0 means there is no freeze to lift, so a slowed game keeps its pace: going
    // from Normal to Cutscene at 0.5 leaves it at 0.5. After a pause the scale is 0, and the pace
    // is taken from the player input, or is 1 when there is none.
    if (Engine::Time::TimeScale() <= 0) {
        SetAudioListenerPaused(false);
        const PlayerInput* input = KickStarter::playerInput();
        Engine::Time::SetTimeScale(input != nullptr ? input->timeScale : 1.0f);
    }
}

// The order of the steps matters, as each sees what the earlier ones did this frame: input first,
// then cursor and hotspots, menus, interaction, movement, and finally characters and cameras. Each
// off flag skips its own steps and lets the rest go on.
void StateHandler::OnUpdate() {
    if (!CanRun()) {
        return;
    }
    const SettingsManager* settings = KickStarter::settingsManager();
    const SceneChanger* changer = KickStarter::sceneChanger();
    PlayerMenus* menus = KickStarter::playerMenus();
    // In the loading scene or during a scene change, only the loading menus are updated; input,
    // interaction and characters stand still.
    if (InLoadingScene(settings) || (changer != nullptr && changer->isLoading)) {
        if (!menuIsOff_ && menus != nullptr) {
            menus->UpdateLoadingMenus();
        }
        return;
    }

    PlayerInput* input = KickStarter::playerInput();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    if (!inputIsOff_ && input != nullptr) {
        if (gameState() == GameState::DialogOptions) {
            input->DetectConversationInputs();
        }
        input->UpdateInput();
        // Nothing between here and the QTE changes the state: derive it once.
        const GameState afterInput = gameState();
        input->UpdateDirectInput(IsInGameplay(afterInput));
        // Quick time events do not advance while paused. They are also skipped along with the
        // input when that is switched off.
        if (afterInput != GameState::Paused) {
            if (PlayerQTE* qte = KickStarter::playerQTE()) {
                qte->UpdateQTE();
            }
        }
    }
    if (Dialog* dialog = KickStarter::dialog()) {
        dialog->_Update();
    }
    // Kept up to date even when the interaction system is off; the flag is tested only for the
    // interaction steps further down.
    if (interaction != nullptr) {
        interaction->UpdateInteractionLabel();
    }
    if (!cursorIsOff_) {
        if (PlayerCursor* cursor = KickStarter::playerCursor()) {
            cursor->UpdateCursor();
        }
        UpdateHotspots();
    }
    // On a touch frame the menus are brought up to date before the interaction reads them; the
    // pass runs once a frame all the same, or a menu that toggles would open and close at once.
    bool menusUpdated = false;
    if (!menuIsOff_ && menus != nullptr) {
        menus->CheckForInput();
        if (settings != nullptr && settings->inputMethod == InputMethod::TouchScreen &&
            input != nullptr && input->mouseState != MouseState::Normal) {
            menus->UpdateAllMenus();
            menusUpdated = true;
        }
    }
    if (!interactionIsOff_) {
        if (interaction != nullptr) {
            interaction->UpdateInteraction();
        }
        highlights_.ForEach([](Highlight& highlight) { highlight._Update(); });
        if (settings != nullptr && settings->hotspotDetection == HotspotDetection::MouseOver &&
            settings->scaleHighlightWithMouseProximity) {
            // Derived again rather than reusing the value from the input step, since menus and
            // interaction have run in between and may have changed the state. One answer then
            // serves all hotspots.
            const bool inGameplay = IsInGameplay();
            hotspots_.ForEach([inGameplay](Hotspot& hotspot) { hotspot.SetProximity(inGameplay); });
        }
    }
    if (!triggerIsOff_) {
        triggers_.ForEach([](Vela_Trigger& trigger) { trigger._Update(); });
    }
    // Skipped when the touch branch above has already made this frame's pass. With the mouse, or
    // with a touch screen whose mouse state is Normal, the single pass happens here, after the
    // interaction.
    if (!menuIsOff_ && menus != nullptr && !menusUpdated) {
        menus->UpdateAllMenus();
    }
    // Drag bases keep moving while draggables are off: only grabbing them is refused.
    dragBases_.ForEach([](DragBase& dragBase) { dragBase.UpdateMovement(); });
    // `None` leaves walking to the game's own controller, so the framework's movement is not run.
    // The gameplay test comes last because it derives the state again.
    if (!movementIsOff_ && settings != nullptr &&
        settings->movementMethod != MovementMethod::None && IsInGameplay()) {
        if (PlayerMovement* movement = KickStarter::playerMovement()) {
            movement->UpdatePlayerMovement();
        }
    }
    if (!interactionIsOff_ && interaction != nullptr) {
        interaction->UpdateInventory();
    }
    limitVisibilitys_.ForEach([](LimitVisibility& limit) { limit._Update(); });
    sounds_.ForEach([](Sound& sound) { sound._Update(); });
    // Copied to a local so the lambda need not capture the handler. With the flag set only players
    // are passed over: a character whose IsPlayer is false is still updated.
    const bool skipPlayers = playerIsOff_;
    characters_.ForEach([skipPlayers](Char& character) {
        if (!(skipPlayers && character.IsPlayer())) {
            character._Update();
        }
    });
    if (!cameraIsOff_) {
        cameras_.ForEach([](_Camera& camera) { camera._Update(); });
    }
}

// Makes one pass over the hotspots for up to three jobs: hiding those that are unhandled, updating
// icons, and sorting by distance from the player. The settings that select the jobs are read once,
// before the loop.
void StateHandler::UpdateHotspots() {
    const SettingsManager* settings = KickStarter::settingsManager();
    if (settings == nullptr) {
        return;
    }
    // Hiding applies only when the interaction is chosen before the hotspot; under the other
    // methods the setting has no effect.
    const bool hideUnhandled =
        settings->interactionMethod == InteractionMethod::ChooseInteractionThenHotspot &&
        settings->hideUnhandledHotspots;
    const HotspotIconDisplay iconDisplay = settings->hotspotIconDisplay;
    const bool drawInWorld = settings->hotspotDrawing == ScreenWorld::WorldSpace;
    Player* player = KickStarter::player();
    // The player test belongs to this condition because the loop dereferences `player` whenever
    // `proximity` is true.
    const bool proximity = settings->hotspotDetection == HotspotDetection::PlayerVicinity &&
                           settings->placeDistantHotspotsOnSeparateLayer && player != nullptr;
    // With the default settings (context-sensitive interaction, icons set to Never, detection by
    // mouse) all three jobs are off, and the registry is not walked.
    if (!hideUnhandled && iconDisplay == HotspotIconDisplay::Never && !proximity) {
        return;  // nothing to do for any hotspot
    }
    hotspots_.ForEach([&](Hotspot& hotspot) {
        // The return leaves the lambda, not the loop. A hotspot reported as not visible gets no
        // icon or proximity update this frame, and the walk goes on to the next.
        if (hideUnhandled && !hotspot.UpdateUnhandledVisibility()) {
            return;
        }
        if (iconDisplay != HotspotIconDisplay::Never) {
            hotspot.UpdateIcon();
            // World-space icons are drawn during the update; screen-space ones wait for OnDrawGui,
            // which passes false.
            if (drawInWorld) {
                hotspot.DrawHotspotIcon(true);
            }
        }
        if (proximity) {
            hotspot.UpdateProximity(player->HotspotDetector());
        }
    });
}

// Only the loading scene stops this pass. While a change loads outside it, characters, the main
// camera and the announcement of state changes carry on, unlike in OnUpdate.
void StateHandler::OnLateUpdate() {
    if (!CanRun()) {
        return;
    }
    const SettingsManager* settings = KickStarter::settingsManager();
    if (InLoadingScene(settings)) {
        return;
    }
    const bool skipPlayers = playerIsOff_;
    characters_.ForEach([skipPlayers](Char& character) {
        if (!(skipPlayers && character.IsPlayer())) {
            character._LateUpdate();
        }
    });
    if (!cameraIsOff_) {
        // Runs after the characters' late update, so the main camera works from where they ended
        // up this frame. The parallax layers come after it for the same reason.
        if (MainCamera* camera = KickStarter::mainCamera()) {
            camera->_LateUpdate();
        }
    }
    parallax2Ds_.ForEach([](Parallax2D& layer) { layer.UpdateOffset(); });
    sortingMaps_.ForEach([](SortingMap& map) { map.UpdateSimilarFollowers(); });
    if (Dialog* dialog = KickStarter::dialog()) {
        dialog->_LateUpdate();
    }

    // The one place where a change of state is announced, so a state entered and left within
    // one frame is never heard of.
    const GameState state = gameState();
    if (state != previousUpdateState_) {
        const GameState previous = previousUpdateState_;
        // Recorded before the event goes out and even when there is no event manager, so each
        // change is reported at most once. Going from Normal to Paused sends (Normal, Paused) this
        // frame, and nothing in the next if the state stays Paused.
        previousUpdateState_ = state;
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnChangeGameState(previous, state);
        }
    }
}

void StateHandler::OnPhysicsStep() {
    const SceneChanger* changer = KickStarter::sceneChanger();
    // While a change loads, the leaving scene's state has been stored: nothing may act on it.
    if (!CanRun() || InLoadingScene(KickStarter::settingsManager()) ||
        (changer != nullptr && changer->isLoading)) {
        return;
    }
    const bool skipPlayers = playerIsOff_;
    characters_.ForEach([skipPlayers](Char& character) {
        if (!(skipPlayers && character.IsPlayer())) {
            character._FixedUpdate();
        }
    });
    // Drag bases take their physics step whatever the flags say, as they do in OnUpdate.
    dragBases_.ForEach([](DragBase& dragBase) { dragBase._FixedUpdate(); });
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->_FixedUpdate();
    }
}

// The calls run from icons through menus and cursor to the fade, borders and status window, so
// moving one can change what is drawn over what.
void StateHandler::OnDrawGui() {
    if (!CanRun()) {
        return;
    }
    const SettingsManager* settings = KickStarter::settingsManager();
    const bool inLoadingScene = InLoadingScene(settings);
    const SceneChanger* changer = KickStarter::sceneChanger();
    if (inLoadingScene || (changer != nullptr && changer->isLoading)) {
        DrawInLoading(inLoadingScene);
        return;
    }

    MainCamera* camera = KickStarter::mainCamera();
    const SaveSystem* save = KickStarter::saveSystem();
    // Hotspot and grab icons are left out while a save screenshot is being taken. This test covers
    // only the icons; the menus and cursor below follow their own flags.
    if (!cursorIsOff_ && !(save != nullptr && save->IsTakingSaveScreenshot())) {
        if (settings != nullptr && settings->hotspotIconDisplay != HotspotIconDisplay::Never &&
            settings->hotspotDrawing == ScreenWorld::ScreenSpace) {
            hotspots_.ForEach([](Hotspot& hotspot) { hotspot.DrawHotspotIcon(false); });
        }
        // Grab icons show only during gameplay, whereas hotspot icons are drawn in other states as
        // well.
        if (IsInGameplay()) {
            dragBases_.ForEach([](DragBase& dragBase) { dragBase.DrawGrabIcon(); });
        }
    }
    if (!inputIsOff_) {
        if (PlayerInput* input = KickStarter::playerInput()) {
            // Number keys for conversation options are read in the drawing callback, apart from
            // the other conversation inputs, which OnUpdate handles.
            if (gameState() == GameState::DialogOptions) {
                input->DetectConversationNumerics();
            }
            input->DrawDragLine();
        }
        arrowPrompts_.ForEach([](ArrowPrompt& prompt) { prompt.DrawArrows(); });
    }
    if (!menuIsOff_) {
        if (PlayerMenus* menus = KickStarter::playerMenus()) {
            menus->DrawMenus();
        }
    }
    if (!cursorIsOff_) {
        const CursorManager* cursors = KickStarter::cursorManager();
        // With hardware rendering the cursor image is not drawn here, so only the count of the
        // selected item is added. Without a cursor manager the code falls through to the software
        // cursor.
        if (cursors != nullptr && cursors->cursorRendering == CursorRendering::Hardware) {
            if (RuntimeInventory* inventory = KickStarter::runtimeInventory();
                inventory != nullptr && inventory->IsItemSelected()) {
                inventory->DrawSelectedInventoryCount();
            }
        } else if (PlayerCursor* cursor = KickStarter::playerCursor()) {
            cursor->DrawCursor();
        }
    }
    if (!cameraIsOff_ && camera != nullptr) {
        camera->DrawCameraFade();
        camera->DrawBorders();
    }
    DrawStatusWindow();
}

// Serves two cases. In the loading scene itself the camera fade is left out and the loading menus
// are drawn; during a change in any other scene the fade and the ordinary menus are. Here the fade
// comes before the menus, while OnDrawGui draws it after them.
void StateHandler::DrawInLoading(bool inLoadingScene) {
    MainCamera* camera = KickStarter::mainCamera();
    if (!cameraIsOff_ && !inLoadingScene && camera != nullptr) {
        camera->DrawCameraFade();
    }
    if (!menuIsOff_) {
        if (PlayerMenus* menus = KickStarter::playerMenus()) {
            if (inLoadingScene) {
                menus->DrawLoadingMenus();
            } else {
                menus->DrawMenus();
            }
        }
    }
    if (!cameraIsOff_ && camera != nullptr) {
        camera->DrawBorders();
    }
    DrawStatusWindow();
}

// ---- Saving ----

// The global objectives add their part here once they keep state of their own.
MainData StateHandler::SaveMainData(MainData data) const {
    // `data` arrives by value and is handed back, so fields that are not set here keep what the
    // caller put in them.
    data.cursorIsOff = cursorIsOff_;
    data.inputIsOff = inputIsOff_;
    data.interactionIsOff = interactionIsOff_;
    data.menuIsOff = menuIsOff_;
    data.movementIsOff = movementIsOff_;
    data.cameraIsOff = cameraIsOff_;
    data.triggerIsOff = triggerIsOff_;
    data.playerIsOff = playerIsOff_;
    // Read straight from the reference instead of through GetMusicEngine, so that saving does not
    // create a player. If there is none, the music fields stay as they came in.
    if (Music* music = music_.Get()) {
        data = music->SaveMainData(std::move(data));
    }
    if (Ambience* ambience = ambience_.Get()) {
        data = ambience->SaveMainData(std::move(data));
    }
    return data;
}

// The flags are assigned directly, without the side effects of SetInteractionSystem: loading a
// save with interaction off does not deselect a hotspot here.
void StateHandler::LoadMainData(const MainData& data) {
    cursorIsOff_ = data.cursorIsOff;
    inputIsOff_ = data.inputIsOff;
    interactionIsOff_ = data.interactionIsOff;
    menuIsOff_ = data.menuIsOff;
    movementIsOff_ = data.movementIsOff;
    cameraIsOff_ = data.cameraIsOff;
    triggerIsOff_ = data.triggerIsOff;
    playerIsOff_ = data.playerIsOff;
    // A save may hold a soundtrack, so the players exist after a load whether or not they did
    // before.
    GetMusicEngine()->LoadMainData(data);
    GetAmbienceEngine()->LoadMainData(data);
}

// Without an audio system the listener counts as not paused.
bool StateHandler::AudioListenerPaused() {
    const Engine::AudioSystem* audio = Engine::AudioSystem::Find();
    return audio != nullptr && audio->ListenerPaused();
}

void StateHandler::SetAudioListenerPaused(bool paused) {
    // Without an audio system the request is dropped and not remembered, so one that appears later
    // does not pick it up.
    if (Engine::AudioSystem* audio = Engine::AudioSystem::Find()) {
        audio->SetListenerPaused(paused);
    }
}

}  // namespace Vela
