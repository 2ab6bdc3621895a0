/*
 * Fills a type registry with the framework's classes, each under a text name, so that objects can
 * be created from a name alone, as Action::CreateNew does. One function holds the whole list and
 * hands action types to a helper in the action catalogue. The other applies that list, and the
 * engine's own, to the shared registry, testing one marker name for each set first. Registration
 * therefore has to come before anything is created by name.
 */
#include "velakit/Velakit.h"

#include "engine/content/TypeRegistry.h"
#include "velakit/actions/ActionCatalogue.h"
#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/actions/ActionsManager.h"
#include "velakit/actions/RememberActionListParameters.h"
#include "velakit/audio/Ambience.h"
#include "velakit/audio/Music.h"
#include "velakit/audio/RememberSound.h"
#include "velakit/audio/Sound.h"
#include "velakit/camera/BackgroundCamera.h"
#include "velakit/camera/FirstPersonCamera.h"
#include "velakit/camera/GameCamera2DDrag.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/camera/_Camera.h"
#include "velakit/characters/Char.h"
#include "velakit/characters/NavMeshBase.h"
#include "velakit/characters/NavigationManager.h"
#include "velakit/characters/Player.h"
#include "velakit/characters/PlayerMovement.h"
#include "velakit/characters/RememberFootstepSounds.h"
#include "velakit/characters/RememberNPC.h"
#include "velakit/characters/RememberNavMesh2D.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/ManagerPackage.h"
#include "velakit/core/References.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/dialogue/Dialog.h"
#include "velakit/dialogue/RememberConversation.h"
#include "velakit/dialogue/RuntimeLanguages.h"
#include "velakit/dialogue/SpeechManager.h"
#include "velakit/effects/ArrowPrompt.h"
#include "velakit/effects/BackgroundImage.h"
#include "velakit/effects/FollowSortingMap.h"
#include "velakit/effects/LimitVisibility.h"
#include "velakit/effects/Parallax2D.h"
#include "velakit/effects/RememberParticleSystem.h"
#include "velakit/effects/RememberVisibility.h"
#include "velakit/effects/SortingMap.h"
#include "velakit/effects/Vela_Trigger.h"
#include "velakit/input/CursorManager.h"
#include "velakit/input/PlayerCursor.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/input/PlayerQTE.h"
#include "velakit/interaction/DetectHotspots.h"
#include "velakit/interaction/Highlight.h"
#include "velakit/interaction/Hotspot.h"
#include "velakit/interaction/InteractiveBoundary.h"
#include "velakit/interaction/PlayerInteraction.h"
#include "velakit/interaction/RememberHotspot.h"
#include "velakit/interaction/SetInteractionParameters.h"
#include "velakit/interaction/SetInventoryInteractionParameters.h"
#include "velakit/inventory/Container.h"
#include "velakit/inventory/InventoryManager.h"
#include "velakit/inventory/RememberContainer.h"
#include "velakit/inventory/RuntimeInventory.h"
#include "velakit/journal/RuntimeDocuments.h"
#include "velakit/journal/RuntimeObjectives.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/MenuElement.h"
#include "velakit/menus/MenuManager.h"
#include "velakit/menus/MenuPreview.h"
#include "velakit/menus/MenuSystem.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/menus/elements/MenuButton.h"
#include "velakit/menus/elements/MenuCrafting.h"
#include "velakit/menus/elements/MenuCycle.h"
#include "velakit/menus/elements/MenuDrag.h"
#include "velakit/menus/elements/MenuGraphic.h"
#include "velakit/menus/elements/MenuInput.h"
#include "velakit/menus/elements/MenuInteraction.h"
#include "velakit/menus/elements/MenuInventoryBox.h"
#include "velakit/menus/elements/MenuJournal.h"
#include "velakit/menus/elements/MenuLabel.h"
#include "velakit/menus/elements/MenuLink.h"
#include "velakit/menus/elements/MenuProfilesList.h"
#include "velakit/menus/elements/MenuSavesList.h"
#include "velakit/menus/elements/MenuSlider.h"
#include "velakit/menus/elements/MenuTimer.h"
#include "velakit/menus/elements/MenuToggle.h"
#include "velakit/movables/DragBase.h"
#include "velakit/movables/RememberMoveable.h"
#include "velakit/movables/RememberTrack.h"
#include "velakit/options/Options.h"
#include "velakit/save/ConstantID.h"
#include "velakit/save/LevelStorage.h"
#include "velakit/save/RememberAnimator.h"
#include "velakit/save/RememberCollider.h"
#include "velakit/save/RememberMaterial.h"
#include "velakit/save/RememberName.h"
#include "velakit/save/RememberShapeable.h"
#include "velakit/save/RememberTimeline.h"
#include "velakit/save/RememberTransform.h"
#include "velakit/save/RememberTrigger.h"
#include "velakit/save/RememberVideoPlayer.h"
#include "velakit/save/SaveSystem.h"
#include "velakit/scenes/MultiSceneChecker.h"
#include "velakit/scenes/SceneChanger.h"
#include "velakit/scenes/SceneManager.h"
#include "velakit/scenes/SceneSettings.h"
#include "velakit/scenes/SubScene.h"
#include "velakit/variables/LocalVariables.h"
#include "velakit/variables/RememberVariables.h"
#include "velakit/variables/RuntimeVariables.h"
#include "velakit/variables/Variables.h"
#include "velakit/variables/VariablesManager.h"

namespace Vela {

// Adds to whichever registry it is given and does not check for names already there; that check is
// in RegisterTypesOnce, so call this directly only on a registry that lacks these types. A new
// framework class needs its include above and a line here, while a new action type belongs in
// RegisterActionTypes. The name is typed separately from the template argument and the compiler
// does not compare the two, so a slip in the text still builds and shows up only when something
// looks the type up.
void RegisterTypes(Engine::TypeRegistry& registry) {
    // Service hub, state and managers
    registry.Register<KickStarter>("KickStarter");
    registry.Register<StateHandler>("StateHandler");
    // Also the home of the static variable events, such as OnVariableChange, OnUploadVariable and
    // OnDownloadVariable, which handlers can join without an instance.
    registry.Register<EventManager>("EventManager");
    registry.Register<References>("References");
    registry.Register<ManagerPackage>("ManagerPackage");
    // Action::AssignPlayer reads playerSwitching from this manager to decide whether a player ID
    // counts at all.
    registry.Register<SettingsManager>("SettingsManager");
    registry.Register<SceneManager>("SceneManager");
    registry.Register<ActionsManager>("ActionsManager");
    // Holds the authored variables. The game plays on a copy of them kept by RuntimeVariables, so
    // changes made during play do not alter this list.
    registry.Register<VariablesManager>("VariablesManager");
    registry.Register<InventoryManager>("InventoryManager");
    registry.Register<SpeechManager>("SpeechManager");
    registry.Register<CursorManager>("CursorManager");
    registry.Register<MenuManager>("MenuManager");
    registry.Register<Menu>("Menu");
    // Registered under its own name beside the concrete element kinds, which have their own
    // entries near the end of this function.
    registry.Register<MenuElement>("MenuElement");

    // Persistent engine object
    registry.Register<Options>("Options");
    registry.Register<RuntimeInventory>("RuntimeInventory");
    // Takes its live globals from VariablesManager, and TransferFromManager copies them again,
    // discarding values changed since. It also keeps the custom text tokens and passes
    // options-linked values to the assignVariables hook.
    registry.Register<RuntimeVariables>("RuntimeVariables");
    registry.Register<SceneChanger>("SceneChanger");
    registry.Register<SaveSystem>("SaveSystem");
    registry.Register<LevelStorage>("LevelStorage");
    registry.Register<PlayerMenus>("PlayerMenus");
    registry.Register<RuntimeLanguages>("RuntimeLanguages");
    registry.Register<ActionListAssetManager>("ActionListAssetManager");
    registry.Register<RuntimeDocuments>("RuntimeDocuments");
    registry.Register<RuntimeObjectives>("RuntimeObjectives");

    // Game engine object
    registry.Register<MultiSceneChecker>("MultiSceneChecker");
    registry.Register<SubScene>("SubScene");
    registry.Register<SceneSettings>("SceneSettings");
    registry.Register<MenuSystem>("MenuSystem");
    registry.Register<Dialog>("Dialog");
    registry.Register<PlayerInput>("PlayerInput");
    registry.Register<PlayerInteraction>("PlayerInteraction");
    registry.Register<PlayerMovement>("PlayerMovement");
    registry.Register<PlayerCursor>("PlayerCursor");
    registry.Register<PlayerQTE>("PlayerQTE");
    registry.Register<NavigationManager>("NavigationManager");
    registry.Register<ActionListManager>("ActionListManager");
    // Serves the variables of the loaded scene, with its own IDs: local 0 and global 0 are
    // different variables.
    registry.Register<LocalVariables>("LocalVariables");
    registry.Register<MenuPreview>("MenuPreview");

    // Scene components
    registry.Register<ConstantID>("ConstantID");
    registry.Register<Hotspot>("Hotspot");
    registry.Register<Highlight>("Highlight");
    registry.Register<InteractiveBoundary>("InteractiveBoundary");
    registry.Register<DetectHotspots>("DetectHotspots");
    registry.Register<SetInteractionParameters>("SetInteractionParameters");
    registry.Register<SetInventoryInteractionParameters>("SetInventoryInteractionParameters");
    registry.Register<Container>("Container");
    registry.Register<Char>("Char");
    // With player switching allowed, Action::AssignPlayer searches the world for components of
    // this type and compares their ID field, so that ID should be unique among players.
    registry.Register<Player>("Player");
    registry.Register<NavMeshBase>("NavMeshBase");
    registry.Register<MainCamera>("MainCamera");
    // The leading underscore is part of the registered name, so a lookup must ask for "_Camera".
    registry.Register<_Camera>("_Camera");
    registry.Register<FirstPersonCamera>("FirstPersonCamera");
    registry.Register<GameCamera2DDrag>("GameCamera2DDrag");
    registry.Register<BackgroundCamera>("BackgroundCamera");
    registry.Register<Sound>("Sound");
    registry.Register<Music>("Music");
    registry.Register<Ambience>("Ambience");
    registry.Register<DragBase>("DragBase");
    registry.Register<ArrowPrompt>("ArrowPrompt");
    registry.Register<Parallax2D>("Parallax2D");
    registry.Register<LimitVisibility>("LimitVisibility");
    registry.Register<FollowSortingMap>("FollowSortingMap");
    registry.Register<SortingMap>("SortingMap");
    registry.Register<BackgroundImage>("BackgroundImage");
    // As with _Camera, the underscore belongs to the name that lookups use.
    registry.Register<Vela_Trigger>("Vela_Trigger");
    // A variable list attached to one scene object. It passes itself along with its link events,
    // where globals pass null, so a handler can tell whose variable is being exchanged.
    registry.Register<Variables>("Variables");
    // The header lies in the menu elements folder, but the type is listed here with the scene
    // components and not with the element kinds below.
    registry.Register<MenuLink>("MenuLink");

    // Remembered state
    registry.Register<RememberTransform>("RememberTransform");
    // Each kind of remembered state is a type of its own and needs its own line; registering one
    // does not bring in another.
    registry.Register<RememberHotspot>("RememberHotspot");
    registry.Register<RememberName>("RememberName");
    registry.Register<RememberVariables>("RememberVariables");
    registry.Register<RememberActionListParameters>("RememberActionListParameters");
    registry.Register<RememberCollider>("RememberCollider");
    registry.Register<RememberTrigger>("RememberTrigger");
    registry.Register<RememberContainer>("RememberContainer");
    registry.Register<RememberVisibility>("RememberVisibility");
    registry.Register<RememberMoveable>("RememberMoveable");
    registry.Register<RememberNPC>("RememberNPC");
    registry.Register<RememberSound>("RememberSound");
    registry.Register<RememberMaterial>("RememberMaterial");
    registry.Register<RememberFootstepSounds>("RememberFootstepSounds");
    registry.Register<RememberNavMesh2D>("RememberNavMesh2D");
    registry.Register<RememberTrack>("RememberTrack");
    registry.Register<RememberTimeline>("RememberTimeline");
    registry.Register<RememberVideoPlayer>("RememberVideoPlayer");
    registry.Register<RememberAnimator>("RememberAnimator");
    registry.Register<RememberConversation>("RememberConversation");
    registry.Register<RememberParticleSystem>("RememberParticleSystem");
    registry.Register<RememberShapeable>("RememberShapeable");

    // Menu element kinds (cloned with their menus)
    registry.Register<MenuButton>("MenuButton");
    // An element kind is registered by its concrete type, because the MenuElement entry above
    // names only that type and does not stand in for the others.
    registry.Register<MenuInventoryBox>("MenuInventoryBox");
    registry.Register<MenuTimer>("MenuTimer");
    registry.Register<MenuSavesList>("MenuSavesList");
    registry.Register<MenuLabel>("MenuLabel");
    registry.Register<MenuInput>("MenuInput");
    registry.Register<MenuJournal>("MenuJournal");
    registry.Register<MenuCrafting>("MenuCrafting");
    registry.Register<MenuToggle>("MenuToggle");
    registry.Register<MenuSlider>("MenuSlider");
    registry.Register<MenuCycle>("MenuCycle");
    registry.Register<MenuGraphic>("MenuGraphic");
    registry.Register<MenuDrag>("MenuDrag");
    registry.Register<MenuProfilesList>("MenuProfilesList");
    registry.Register<MenuInteraction>("MenuInteraction");

    // Lists and every action kind
    RegisterActionTypes(registry);
}

// Can be called repeatedly: on a registry that already has both marker names it does nothing. The
// two sets are tested separately, so a program that has registered only the engine's types still
// gets the framework's.
void RegisterTypesOnce() {
    // This is the same shared registry that Action::CreateNew creates from, so actions can be made
    // by name once this function has run.
    Engine::TypeRegistry& types = Engine::Types();
    // One name stands for the engine's whole set. The engine's types go in ahead of the
    // framework's when both are absent.
    if (!types.Contains("ObjectTemplate")) {
        Engine::RegisterEngineTypes(types);
    }
    // KickStarter is the first entry of RegisterTypes and stands for the entire list; later names
    // are not tested one by one. If that entry were renamed or removed without changing this line,
    // the test would succeed on every call and the whole list would be registered again.
    if (!types.Contains("KickStarter")) {
        RegisterTypes(types);
    }
}

}  // namespace Vela
