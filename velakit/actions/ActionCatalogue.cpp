/*
 * Binds class names, as text, to C++ types, so that lists and assets which store a step by its
 * class name can be turned back into objects. One function does the work: it takes the registry
 * from its caller and hands it one type and one name per call, list types first and then the
 * actions, group by group. `Action::CreateNew` depends on the result, since it makes a default
 * action of a registered class and gives none for other names. Registration therefore has to
 * happen before content that names these classes is created. The function keeps no state of its
 * own, and no call here uses the outcome of another.
 */
#include "velakit/actions/ActionCatalogue.h"

#include "engine/content/TypeRegistry.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListStarter.h"
#include "velakit/actions/Cutscene.h"
#include "velakit/actions/DialogueOption.h"
#include "velakit/actions/Interaction.h"
#include "velakit/actions/RuntimeActionList.h"
#include "velakit/actions/catalogue/ActionAmbience.h"
#include "velakit/actions/catalogue/ActionAnim.h"
#include "velakit/actions/catalogue/ActionBlendShape.h"
#include "velakit/actions/catalogue/ActionCamera.h"
#include "velakit/actions/catalogue/ActionCameraCrossfade.h"
#include "velakit/actions/catalogue/ActionCameraShake.h"
#include "velakit/actions/catalogue/ActionCameraSplit.h"
#include "velakit/actions/catalogue/ActionCameraTP.h"
#include "velakit/actions/catalogue/ActionChangeMaterial.h"
#include "velakit/actions/catalogue/ActionCharAnim.h"
#include "velakit/actions/catalogue/ActionCharFace.h"
#include "velakit/actions/catalogue/ActionCharFaceDirection.h"
#include "velakit/actions/catalogue/ActionCharFollow.h"
#include "velakit/actions/catalogue/ActionCharHold.h"
#include "velakit/actions/catalogue/ActionCharMove.h"
#include "velakit/actions/catalogue/ActionCharPathFind.h"
#include "velakit/actions/catalogue/ActionCharPortrait.h"
#include "velakit/actions/catalogue/ActionCharRename.h"
#include "velakit/actions/catalogue/ActionCharRender.h"
#include "velakit/actions/catalogue/ActionCheckActionList.h"
#include "velakit/actions/catalogue/ActionCheckMultipleTemplate.h"
#include "velakit/actions/catalogue/ActionCheckTemplate.h"
#include "velakit/actions/catalogue/ActionCinemaDirector.h"
#include "velakit/actions/catalogue/ActionComment.h"
#include "velakit/actions/catalogue/ActionContainerCheck.h"
#include "velakit/actions/catalogue/ActionContainerOpen.h"
#include "velakit/actions/catalogue/ActionContainerSet.h"
#include "velakit/actions/catalogue/ActionConversation.h"
#include "velakit/actions/catalogue/ActionDialogOption.h"
#include "velakit/actions/catalogue/ActionDialogOptionRename.h"
#include "velakit/actions/catalogue/ActionDocumentCheck.h"
#include "velakit/actions/catalogue/ActionDocumentCollection.h"
#include "velakit/actions/catalogue/ActionDocumentOpen.h"
#include "velakit/actions/catalogue/ActionEndGame.h"
#include "velakit/actions/catalogue/ActionEvent.h"
#include "velakit/actions/catalogue/ActionFade.h"
#include "velakit/actions/catalogue/ActionFootstepSounds.h"
#include "velakit/actions/catalogue/ActionHighlight.h"
#include "velakit/actions/catalogue/ActionHotspotEnable.h"
#include "velakit/actions/catalogue/ActionInputActive.h"
#include "velakit/actions/catalogue/ActionInputCheck.h"
#include "velakit/actions/catalogue/ActionInstantiate.h"
#include "velakit/actions/catalogue/ActionInteraction.h"
#include "velakit/actions/catalogue/ActionInteractionCheck.h"
#include "velakit/actions/catalogue/ActionInvProperty.h"
#include "velakit/actions/catalogue/ActionInventoryCheck.h"
#include "velakit/actions/catalogue/ActionInventoryCheckSelected.h"
#include "velakit/actions/catalogue/ActionInventoryCrafting.h"
#include "velakit/actions/catalogue/ActionInventoryInteraction.h"
#include "velakit/actions/catalogue/ActionInventorySelect.h"
#include "velakit/actions/catalogue/ActionInventorySet.h"
#include "velakit/actions/catalogue/ActionItem.h"
#include "velakit/actions/catalogue/ActionManageProfiles.h"
#include "velakit/actions/catalogue/ActionManageSaves.h"
#include "velakit/actions/catalogue/ActionMenuCheck.h"
#include "velakit/actions/catalogue/ActionMenuJournal.h"
#include "velakit/actions/catalogue/ActionMenuSelect.h"
#include "velakit/actions/catalogue/ActionMenuSetInputBox.h"
#include "velakit/actions/catalogue/ActionMenuSlotCheck.h"
#include "velakit/actions/catalogue/ActionMenuState.h"
#include "velakit/actions/catalogue/ActionMixerSnapshot.h"
#include "velakit/actions/catalogue/ActionMoveableCheck.h"
#include "velakit/actions/catalogue/ActionMovie.h"
#include "velakit/actions/catalogue/ActionMusic.h"
#include "velakit/actions/catalogue/ActionNavMesh.h"
#include "velakit/actions/catalogue/ActionObjectCheck.h"
#include "velakit/actions/catalogue/ActionObjectiveCheck.h"
#include "velakit/actions/catalogue/ActionObjectiveCheckType.h"
#include "velakit/actions/catalogue/ActionObjectiveSet.h"
#include "velakit/actions/catalogue/ActionOptionSet.h"
#include "velakit/actions/catalogue/ActionParallel.h"
#include "velakit/actions/catalogue/ActionParamCheck.h"
#include "velakit/actions/catalogue/ActionParamSet.h"
#include "velakit/actions/catalogue/ActionParent.h"
#include "velakit/actions/catalogue/ActionPause.h"
#include "velakit/actions/catalogue/ActionPauseActionList.h"
#include "velakit/actions/catalogue/ActionPlatformCheck.h"
#include "velakit/actions/catalogue/ActionPlayMaker.h"
#include "velakit/actions/catalogue/ActionPlayerCheck.h"
#include "velakit/actions/catalogue/ActionPlayerLock.h"
#include "velakit/actions/catalogue/ActionPlayerSwitch.h"
#include "velakit/actions/catalogue/ActionPlayerTeleportInactive.h"
#include "velakit/actions/catalogue/ActionQTE.h"
#include "velakit/actions/catalogue/ActionRandomCheck.h"
#include "velakit/actions/catalogue/ActionRename.h"
#include "velakit/actions/catalogue/ActionRunActionList.h"
#include "velakit/actions/catalogue/ActionSaveCheck.h"
#include "velakit/actions/catalogue/ActionSaveHandle.h"
#include "velakit/actions/catalogue/ActionScene.h"
#include "velakit/actions/catalogue/ActionSceneAdd.h"
#include "velakit/actions/catalogue/ActionSceneCheck.h"
#include "velakit/actions/catalogue/ActionSceneCheckAttribute.h"
#include "velakit/actions/catalogue/ActionSceneSwitchPrevious.h"
#include "velakit/actions/catalogue/ActionSendMessage.h"
#include "velakit/actions/catalogue/ActionSound.h"
#include "velakit/actions/catalogue/ActionSoundShot.h"
#include "velakit/actions/catalogue/ActionSpeech.h"
#include "velakit/actions/catalogue/ActionSpeechStop.h"
#include "velakit/actions/catalogue/ActionSpeechWait.h"
#include "velakit/actions/catalogue/ActionSpriteFade.h"
#include "velakit/actions/catalogue/ActionStopActionList.h"
#include "velakit/actions/catalogue/ActionSystemLock.h"
#include "velakit/actions/catalogue/ActionTagCheck.h"
#include "velakit/actions/catalogue/ActionTeleport.h"
#include "velakit/actions/catalogue/ActionTemplate.h"
#include "velakit/actions/catalogue/ActionTimeline.h"
#include "velakit/actions/catalogue/ActionTimescale.h"
#include "velakit/actions/catalogue/ActionTintMap.h"
#include "velakit/actions/catalogue/ActionTrackCheck.h"
#include "velakit/actions/catalogue/ActionTrackRegion.h"
#include "velakit/actions/catalogue/ActionTrackSet.h"
#include "velakit/actions/catalogue/ActionTransform.h"
#include "velakit/actions/catalogue/ActionTransformRecord.h"
#include "velakit/actions/catalogue/ActionVarCheck.h"
#include "velakit/actions/catalogue/ActionVarCopy.h"
#include "velakit/actions/catalogue/ActionVarPopup.h"
#include "velakit/actions/catalogue/ActionVarPreset.h"
#include "velakit/actions/catalogue/ActionVarSequence.h"
#include "velakit/actions/catalogue/ActionVarSet.h"
#include "velakit/actions/catalogue/ActionVisible.h"
#include "velakit/actions/catalogue/ActionVisibleCheck.h"
#include "velakit/actions/catalogue/ActionVolume.h"
#include "velakit/actions/catalogue/ActionWaitMultiple.h"

namespace Vela {

// To add an action, include its header above and register it here. In each call the template
// argument and the string are the same word, but the compiler checks only the type: a misspelt
// string still builds, and then `Action::CreateNew` finds nothing under the real class name. The
// strings are also what authored content holds, so renaming a C++ class can leave its string
// alone, while changing a string cuts off content saved under the old one. For example,
// "ActionFade" in an asset leads to the type `ActionFade` through its single line below.
void RegisterActionTypes(Engine::TypeRegistry& registry) {
    // Lists
    registry.Register<ActionList>("ActionList");
    // `Action` holds references to two of these list types: `linkedCutscene` to this one and
    // `linkedAsset` to `ActionListAsset`. Action.h only forward-declares both, so the full headers
    // included above are needed for their registration. `ActionList` has no include of its own in
    // this file and arrives through another header, which matters when includes are trimmed.
    registry.Register<Cutscene>("Cutscene");
    // This is the list type. `ActionInteraction`, in the Hotspot group, is a separate class with
    // its own name, so the prefix must not be dropped or added when content refers to either.
    registry.Register<Interaction>("Interaction");
    // The spelling differs from the actions: this list type has "Dialogue", while
    // `ActionDialogOption` and `ActionDialogOptionRename` have "Dialog". Making them uniform in
    // the strings would change the names that content uses.
    registry.Register<DialogueOption>("DialogueOption");
    registry.Register<RuntimeActionList>("RuntimeActionList");
    // Assets hold actions too, and an asset running several instances at once clones them with
    // `Engine::CloneAsset`. The type is registered beside the scene lists because content can name
    // it in the same way.
    registry.Register<ActionListAsset>("ActionListAsset");
    registry.Register<ActionListStarter>("ActionListStarter");

    // Actions: Inventory
    registry.Register<ActionInventorySet>("ActionInventorySet");
    registry.Register<ActionInventorySelect>("ActionInventorySelect");
    registry.Register<ActionInventoryCheck>("ActionInventoryCheck");
    registry.Register<ActionInventoryCheckSelected>("ActionInventoryCheckSelected");
    registry.Register<ActionInventoryCrafting>("ActionInventoryCrafting");
    registry.Register<ActionInventoryInteraction>("ActionInventoryInteraction");
    // The class name shortens the prefix the rest of this group uses, and the string follows the
    // class, so a text search for "ActionInventory" passes over this entry.
    registry.Register<ActionInvProperty>("ActionInvProperty");

    // Actions: ActionList
    registry.Register<ActionParamCheck>("ActionParamCheck");
    registry.Register<ActionParamSet>("ActionParamSet");
    registry.Register<ActionCheckActionList>("ActionCheckActionList");
    // A class of its own, not to be confused with the `comment` field that every `Action` inherits
    // and `PrintComment` logs.
    registry.Register<ActionComment>("ActionComment");
    registry.Register<ActionStopActionList>("ActionStopActionList");
    // `ActionPause` in the Engine group is a different type whose name is the beginning of this
    // one. Names are given whole, so neither entry stands in for the other.
    registry.Register<ActionPauseActionList>("ActionPauseActionList");
    registry.Register<ActionRunActionList>("ActionRunActionList");
    registry.Register<ActionParallel>("ActionParallel");
    registry.Register<ActionWaitMultiple>("ActionWaitMultiple");

    // Actions: Camera
    registry.Register<ActionCameraCrossfade>("ActionCameraCrossfade");
    // The group headings are plain comments: the registry receives a type and a name and nothing
    // about the group. An action reports its group through `Category()`, which returns the
    // `category` field unless overridden, so moving a line under another heading does not
    // recategorise the action.
    registry.Register<ActionFade>("ActionFade");
    registry.Register<ActionCameraTP>("ActionCameraTP");
    registry.Register<ActionCameraShake>("ActionCameraShake");
    registry.Register<ActionCameraSplit>("ActionCameraSplit");
    // Several names in this group extend this one, such as "ActionCameraShake". They are
    // independent entries, and removing this line would leave the longer ones registered.
    registry.Register<ActionCamera>("ActionCamera");

    // Actions: Character
    registry.Register<ActionCharAnim>("ActionCharAnim");
    registry.Register<ActionCharRender>("ActionCharRender");
    registry.Register<ActionCharFaceDirection>("ActionCharFaceDirection");
    registry.Register<ActionCharFace>("ActionCharFace");
    registry.Register<ActionCharHold>("ActionCharHold");
    registry.Register<ActionCharMove>("ActionCharMove");
    registry.Register<ActionCharPathFind>("ActionCharPathFind");
    registry.Register<ActionCharFollow>("ActionCharFollow");
    // Three rename actions exist under separate names: this one, `ActionDialogOptionRename` in
    // Dialogue and `ActionRename` in Hotspot. Content has to name the exact one.
    registry.Register<ActionCharRename>("ActionCharRename");
    registry.Register<ActionCharPortrait>("ActionCharPortrait");

    // Actions: Container
    registry.Register<ActionContainerSet>("ActionContainerSet");
    registry.Register<ActionContainerCheck>("ActionContainerCheck");
    registry.Register<ActionContainerOpen>("ActionContainerOpen");

    // Actions: Custom
    registry.Register<ActionCheckMultipleTemplate>("ActionCheckMultipleTemplate");
    // `Action::category` starts as `Custom`, so a class that neither sets the field nor overrides
    // `Category()` reports this group. The template classes are registered like the others, which
    // means content can create them by name as well.
    registry.Register<ActionCheckTemplate>("ActionCheckTemplate");
    registry.Register<ActionTemplate>("ActionTemplate");

    // Actions: Dialogue
    registry.Register<ActionSpeech>("ActionSpeech");
    registry.Register<ActionDialogOptionRename>("ActionDialogOptionRename");
    registry.Register<ActionConversation>("ActionConversation");
    registry.Register<ActionSpeechStop>("ActionSpeechStop");
    registry.Register<ActionDialogOption>("ActionDialogOption");
    registry.Register<ActionSpeechWait>("ActionSpeechWait");

    // Actions: Document
    registry.Register<ActionDocumentCollection>("ActionDocumentCollection");
    registry.Register<ActionDocumentCheck>("ActionDocumentCheck");
    registry.Register<ActionDocumentOpen>("ActionDocumentOpen");

    // Actions: Engine
    registry.Register<ActionPlatformCheck>("ActionPlatformCheck");
    registry.Register<ActionEndGame>("ActionEndGame");
    registry.Register<ActionSystemLock>("ActionSystemLock");
    registry.Register<ActionPause>("ActionPause");
    registry.Register<ActionTimescale>("ActionTimescale");
    registry.Register<ActionTimeline>("ActionTimeline");
    registry.Register<ActionMovie>("ActionMovie");

    // Actions: Hotspot
    registry.Register<ActionInteraction>("ActionInteraction");
    registry.Register<ActionInteractionCheck>("ActionInteractionCheck");
    registry.Register<ActionHotspotEnable>("ActionHotspotEnable");
    // Listed under Hotspot although its name carries no such hint; the heading is the only sign of
    // the group here.
    registry.Register<ActionRename>("ActionRename");

    // Actions: Input
    registry.Register<ActionInputCheck>("ActionInputCheck");
    registry.Register<ActionQTE>("ActionQTE");
    registry.Register<ActionInputActive>("ActionInputActive");

    // Actions: Menu
    registry.Register<ActionMenuState>("ActionMenuState");
    registry.Register<ActionMenuSlotCheck>("ActionMenuSlotCheck");
    registry.Register<ActionMenuCheck>("ActionMenuCheck");
    registry.Register<ActionMenuSelect>("ActionMenuSelect");
    registry.Register<ActionMenuSetInputBox>("ActionMenuSetInputBox");
    registry.Register<ActionMenuJournal>("ActionMenuJournal");

    // Actions: Moveable
    registry.Register<ActionMoveableCheck>("ActionMoveableCheck");
    registry.Register<ActionTrackCheck>("ActionTrackCheck");
    registry.Register<ActionTrackSet>("ActionTrackSet");
    registry.Register<ActionTrackRegion>("ActionTrackRegion");

    // Actions: Object
    registry.Register<ActionEvent>("ActionEvent");
    registry.Register<ActionInstantiate>("ActionInstantiate");
    registry.Register<ActionAnim>("ActionAnim");
    registry.Register<ActionBlendShape>("ActionBlendShape");
    registry.Register<ActionTintMap>("ActionTintMap");
    registry.Register<ActionChangeMaterial>("ActionChangeMaterial");
    // Close to `ActionObjectiveCheck` in the Objective group. Pairing this type with that string
    // would still compile, and content asking for the objective check would then be bound to the
    // wrong class, so compare both halves of the line when copying it.
    registry.Register<ActionObjectCheck>("ActionObjectCheck");
    registry.Register<ActionTagCheck>("ActionTagCheck");
    registry.Register<ActionVisibleCheck>("ActionVisibleCheck");
    registry.Register<ActionSpriteFade>("ActionSpriteFade");
    registry.Register<ActionHighlight>("ActionHighlight");
    registry.Register<ActionItem>("ActionItem");
    registry.Register<ActionTransformRecord>("ActionTransformRecord");
    registry.Register<ActionSendMessage>("ActionSendMessage");
    registry.Register<ActionParent>("ActionParent");
    registry.Register<ActionTeleport>("ActionTeleport");
    // `ActionTransformRecord` above is a separate type, not a variant chosen by a field of this
    // one.
    registry.Register<ActionTransform>("ActionTransform");
    registry.Register<ActionVisible>("ActionVisible");

    // Actions: Objective
    registry.Register<ActionObjectiveCheck>("ActionObjectiveCheck");
    registry.Register<ActionObjectiveCheckType>("ActionObjectiveCheckType");
    registry.Register<ActionObjectiveSet>("ActionObjectiveSet");

    // Actions: Player
    registry.Register<ActionPlayerCheck>("ActionPlayerCheck");
    registry.Register<ActionPlayerLock>("ActionPlayerLock");
    registry.Register<ActionPlayerSwitch>("ActionPlayerSwitch");
    // Separate from `ActionTeleport` in the Object group; the two share no entry, so a change to
    // one name leaves the other as it was.
    registry.Register<ActionPlayerTeleportInactive>("ActionPlayerTeleportInactive");

    // Actions: Save
    registry.Register<ActionSaveCheck>("ActionSaveCheck");
    registry.Register<ActionManageProfiles>("ActionManageProfiles");
    registry.Register<ActionManageSaves>("ActionManageSaves");
    registry.Register<ActionSaveHandle>("ActionSaveHandle");
    // Grouped with the save actions here, though its name mentions options only.
    registry.Register<ActionOptionSet>("ActionOptionSet");

    // Actions: Scene
    registry.Register<ActionSceneAdd>("ActionSceneAdd");
    registry.Register<ActionNavMesh>("ActionNavMesh");
    registry.Register<ActionSceneCheck>("ActionSceneCheck");
    registry.Register<ActionSceneCheckAttribute>("ActionSceneCheckAttribute");
    // The shortest name of the group and the start of several others, as in "ActionSceneAdd" and
    // "ActionSceneCheck"; each has its own line and its own type.
    registry.Register<ActionScene>("ActionScene");
    registry.Register<ActionSceneSwitchPrevious>("ActionSceneSwitchPrevious");

    // Actions: Sound
    registry.Register<ActionFootstepSounds>("ActionFootstepSounds");
    registry.Register<ActionVolume>("ActionVolume");
    registry.Register<ActionSound>("ActionSound");
    registry.Register<ActionAmbience>("ActionAmbience");
    registry.Register<ActionMusic>("ActionMusic");
    registry.Register<ActionSoundShot>("ActionSoundShot");
    registry.Register<ActionMixerSnapshot>("ActionMixerSnapshot");

    // Actions: ThirdParty
    registry.Register<ActionCinemaDirector>("ActionCinemaDirector");
    // Neither this entry nor the one before it sits behind a preprocessor condition, and nor do
    // their includes. Both headers must therefore compile in every build that contains this
    // function, and both names are registered whenever it runs.
    registry.Register<ActionPlayMaker>("ActionPlayMaker");

    // Actions: Variable
    registry.Register<ActionVarPreset>("ActionVarPreset");
    registry.Register<ActionVarCheck>("ActionVarCheck");
    // Belongs to the Variable group by its heading, unlike its neighbours, whose names begin with
    // "ActionVar".
    registry.Register<ActionRandomCheck>("ActionRandomCheck");
    registry.Register<ActionVarCopy>("ActionVarCopy");
    registry.Register<ActionVarPopup>("ActionVarPopup");
    registry.Register<ActionVarSequence>("ActionVarSequence");
    // As with the other actions, registration covers only creation by name. What the action does
    // comes from its own overrides of `Run`, `Skip` and the rest, so editing this table never
    // alters how an existing object behaves.
    registry.Register<ActionVarSet>("ActionVarSet");
}

}  // namespace Vela
