/*
 * Raises the hub's events: a Call_ method takes the facts of something that happened, in some
 * cases drops the call when its subject is null, and passes the rest to one or two event members.
 * Facts held by the subject's own type, such as a speech's speaker or an instance's item, are
 * asked for through the callbacks in SubjectQueries, which the runtime keeps as a service. A
 * callback that is not set is replaced by a fixed default, so events can go out without it. Where
 * an event has a plain and an _Alt form, the plain listeners run first.
 */
#include "velakit/core/EventManager.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "velakit/inventory/Container.h"

namespace Vela {

// With a runtime, the reference leads to the runtime's own service, so callbacks assigned through
// it stay in effect for later calls. Without one, it leads to a local stand-by object that does
// not keep them.
EventManager::SubjectQueries& EventManager::SubjectQueries::Current() {
    if (Engine::Runtime::Exists()) {
        return Engine::Runtime::Get().Service<SubjectQueries>();
    }
    static SubjectQueries none;
    // Resets the shared object on every call made without a runtime. Callbacks written through an
    // earlier reference are gone by the next call, so lookups here start from a default set rather
    // than from leftovers.
    none = {};
    return none;
}

namespace {

// Fetches the set afresh at each use instead of holding a reference, so the helpers follow the
// runtime as it comes and goes. Callers test a callback before invoking it, because calling an
// empty std::function throws std::bad_function_call.
const EventManager::SubjectQueries& Q() {
    return EventManager::SubjectQueries::Current();
}

// Null is always rejected. With no isValidInstance callback set, any non-null instance passes, so
// the default here is to let events through, whereas the lookups below default to null, zero or
// false.
bool IsValid(InvInstance* invInstance) {
    if (invInstance == nullptr) {
        return false;
    }
    return Q().isValidInstance ? Q().isValidInstance(invInstance) : true;
}

// Null can mean no instance, no callback, or a callback that returned null. A listener of an item
// event can therefore receive a null item even though the instance itself was accepted.
InvItem* ItemOf(InvInstance* invInstance) {
    return invInstance != nullptr && Q().instanceItem ? Q().instanceItem(invInstance) : nullptr;
}

// Zero stands for both a missing instance and a missing callback, so a listener given an amount of
// 0 cannot tell these from a real count of zero.
int32_t CountOf(InvInstance* invInstance) {
    return invInstance != nullptr && Q().instanceCount ? Q().instanceCount(invInstance) : 0;
}

// Used to find the collection when the caller of Call_OnChangeInventory did not name one.
InvCollection* SourceOf(InvInstance* invInstance) {
    return invInstance != nullptr && Q().instanceSource ? Q().instanceSource(invInstance) : nullptr;
}

// Answers false when the question cannot be asked. Call_OnChangeInventory then goes on to look for
// a container, so without this callback the player's own items raise no OnInventoryAdd or
// OnInventoryRemove.
bool IsPlayerInventory(InvCollection* invCollection) {
    return invCollection != nullptr && Q().isPlayerInventory &&
           Q().isPlayerInventory(invCollection);
}

// Returns a Ref rather than a raw pointer because RaiseWhileLive has to notice when the container
// is destroyed between listeners. An empty Ref means the collection is not known to belong to a
// container.
Engine::Ref<Container> ContainerOf(InvCollection* invCollection) {
    return invCollection != nullptr && Q().collectionContainer
               ? Q().collectionContainer(invCollection)
               : nullptr;
}

// Checked before each listener: one may destroy the container, and the next must not be handed
// the freed object.
void RaiseWhileLive(Event<Delegate_Container>& event, const Engine::Ref<Container>& container,
                    InvInstance* invInstance) {
    event.ForEach([&](const std::function<Delegate_Container>& listener) {
        // Get() is asked again for each listener, not once before the loop. With three listeners
        // where the first destroys the container, the second and third are skipped. The raw
        // pointer is used only for the one call that follows the check.
        if (Container* live = container.Get()) {
            listener(live, invInstance);
        }
    });
}

// Turns a negative fade time into an immediate one: -0.5 becomes 0, while 2 stays 2. Used for
// music and ambience, so their listeners do not have to handle negative times.
float NonNegative(float seconds) {
    return std::max(seconds, 0.0f);
}

}  // namespace

// ---- Speech and dialogue ----

void EventManager::Call_OnStartSpeech(Speech* speech, Char* speakingCharacter,
                                      const std::string& speechText, int32_t lineID) {
    // The plain event carries the character, text and line ID separately, and the _Alt event
    // carries the Speech object. The arguments are forwarded as given, so the caller has to make
    // sure that both describe the same line.
    OnStartSpeech.Raise(speakingCharacter, speechText, lineID);
    OnStartSpeech_Alt.Raise(speech);
}

void EventManager::Call_OnStopSpeech(Speech* speech, Char* speakingCharacter) {
    OnStopSpeech.Raise(speakingCharacter);
    OnStopSpeech_Alt.Raise(speech);
}

void EventManager::Call_OnStartSpeechScroll(Speech* speech, Char* speakingCharacter,
                                            const std::string& speechText, int32_t lineID) {
    OnStartSpeechScroll.Raise(speakingCharacter, speechText, lineID);
    OnStartSpeechScroll_Alt.Raise(speech);
}

void EventManager::Call_OnEndSpeechScroll(Speech* speech, Char* speakingCharacter,
                                          const std::string& speechText, int32_t lineID) {
    OnEndSpeechScroll.Raise(speakingCharacter, speechText, lineID);
    OnEndSpeechScroll_Alt.Raise(speech);
}

void EventManager::Call_OnCompleteSpeechScroll(Speech* speech, Char* speakingCharacter,
                                               const std::string& speechText, int32_t lineID) {
    OnCompleteSpeechScroll.Raise(speakingCharacter, speechText, lineID);
    OnCompleteSpeechScroll_Alt.Raise(speech);
}

void EventManager::Call_OnSpeechToken(Speech* speech, const std::string& tokenKey,
                                      const std::string& tokenValue) {
    // The speaker and line ID are needed only by the plain event, so the lookups are skipped when
    // nobody listens to it. The _Alt event below is raised either way, since it hands over the
    // Speech itself.
    if (OnSpeechToken.HasListeners()) {
        Char* speaker =
            speech != nullptr && Q().speechSpeaker ? Q().speechSpeaker(speech) : nullptr;
        // A line ID of -1 means that there is no speech or no callback to ask. The token is still
        // announced in that case, with a null speaker if that could not be found either.
        const int32_t lineID =
            speech != nullptr && Q().speechLineID ? Q().speechLineID(speech) : -1;
        OnSpeechToken.Raise(speaker, lineID, tokenKey, tokenValue);
    }
    OnSpeechToken_Alt.Raise(speech, tokenKey, tokenValue);
}

std::string EventManager::Call_OnRequestSpeechTokenReplacement(Speech* speech,
                                                               const std::string& tokenKey,
                                                               const std::string& tokenValue) {
    // Unlike the plain Raise calls, this one hands an answer back to the caller. The empty string
    // comes ahead of the listener arguments and is not itself a token key or value.
    return OnRequestSpeechTokenReplacement.RaiseForResult(std::string(), speech, tokenKey,
                                                          tokenValue);
}

std::string EventManager::Call_OnRequestTextTokenReplacement(const std::string& tokenKey,
                                                             const std::string& tokenValue) {
    return OnRequestTextTokenReplacement.RaiseForResult(std::string(), tokenKey, tokenValue);
}

void EventManager::Call_OnLoadSpeechAssetBundle(int32_t language) {
    OnLoadSpeechAssetBundle.Raise(language);
}

void EventManager::Call_OnSkipSpeech(Speech* speech, bool justCompletingScroll) {
    OnSkipSpeech.Raise(speech, justCompletingScroll);
}

void EventManager::Call_OnStartConversation(Conversation* conversation) {
    // Starting and ending need a real conversation, so listeners of these two events never see
    // null from here. Call_OnClickConversation makes no such check and forwards whatever it is
    // given.
    if (conversation != nullptr) {
        OnStartConversation.Raise(conversation);
    }
}

void EventManager::Call_OnEndConversation(Conversation* conversation) {
    if (conversation != nullptr) {
        OnEndConversation.Raise(conversation);
    }
}

void EventManager::Call_OnClickConversation(Conversation* conversation, int32_t optionID) {
    OnClickConversation.Raise(conversation, optionID);
}

// ---- Game state ----

void EventManager::Call_OnChangeGameState(GameState oldGameState, GameState newGameState) {
    // All exit listeners run before any enter listener, so cleanup for the old state comes before
    // setup for the new one. The states are not compared: passing the same state twice still
    // raises both events.
    OnExitGameState.Raise(oldGameState);
    OnEnterGameState.Raise(newGameState);
}

// ---- Hotspots and triggers ----

void EventManager::Call_OnChangeHotspot(Hotspot* hotspot, bool wasSelected) {
    if (hotspot == nullptr) {
        return;
    }
    (wasSelected ? OnHotspotSelect : OnHotspotDeselect).Raise(hotspot);
}

void EventManager::Call_OnInteractHotspot(Hotspot* hotspot, Button* button) {
    // Only the hotspot is required. The button may be null, and the interaction is then still
    // announced, so listeners must check it before use.
    if (hotspot != nullptr) {
        OnHotspotInteract.Raise(hotspot, button);
    }
}

void EventManager::Call_OnDoubleClickHotspot(Hotspot* hotspot) {
    if (hotspot != nullptr) {
        OnDoubleClickHotspot.Raise(hotspot);
    }
}

// The conditional selects one of two members and raises it in place. This needs both members to be
// of the same type, so the paired events here and in the similar methods must keep the same
// listener type in the event list; changing just one breaks the build.
void EventManager::Call_OnTurnHotspot(Hotspot* hotspot, bool isOn) {
    if (hotspot == nullptr) {
        return;
    }
    (isOn ? OnHotspotTurnOn : OnHotspotTurnOff).Raise(hotspot);
}

void EventManager::Call_OnHotspotStopMovingTo(Hotspot* hotspot) {
    if (hotspot != nullptr) {
        OnHotspotStopMovingTo.Raise(hotspot);
    }
}

void EventManager::Call_OnHotspotReach(Hotspot* hotspot, Button* button) {
    if (hotspot != nullptr) {
        OnHotspotReach.Raise(hotspot, button);
    }
}

void EventManager::Call_OnHotspotSetInteractionState(Hotspot* hotspot, Button* button, bool isOn) {
    // Both subjects are required here, unlike in Call_OnInteractHotspot and Call_OnHotspotReach,
    // because the state being announced belongs to one particular button of the hotspot.
    if (hotspot != nullptr && button != nullptr) {
        OnHotspotSetInteractionState.Raise(hotspot, button, isOn);
    }
}

std::vector<Hotspot*> EventManager::Call_OnModifyHotspotDetectorCollection(
    DetectHotspots* hotspotDetector, const std::vector<Hotspot*>& hotspots) {
    // The list is passed twice: first as the value for RaiseForResult to work from, then among the
    // arguments meant for listeners, after the detector. The caller should go on with the returned
    // list, since its own is const and stays unchanged.
    return OnModifyHotspotDetectorCollection.RaiseForResult(hotspots, hotspotDetector, hotspots);
}

// No null check here, so listeners of both events can be handed null if the caller passes it.
void EventManager::Call_OnRegisterHotspot(Hotspot* hotspot, bool wasRegistered) {
    (wasRegistered ? OnRegisterHotspot : OnUnregisterHotspot).Raise(hotspot);
}

void EventManager::Call_OnRunTrigger(Vela_Trigger* trigger, Engine::SceneObject* collidingObject) {
    // The trigger must exist, but collidingObject is forwarded unchecked and may be null.
    if (trigger != nullptr) {
        OnRunTrigger.Raise(trigger, collidingObject);
    }
}

void EventManager::Call_OnTeleport(Engine::SceneObject* _object) {
    if (_object != nullptr) {
        OnTeleport.Raise(_object);
    }
}

// ---- Variables ----

void EventManager::Call_OnVariableChange(GVar* _variable) {
    OnVariableChange.Raise(_variable);
}

void EventManager::Call_OnUploadVariable(GVar* _variable, Variables* variables) {
    OnUploadVariable.Raise(_variable, variables);
}

void EventManager::Call_OnDownloadVariable(GVar* _variable, Variables* variables) {
    OnDownloadVariable.Raise(_variable, variables);
}

// ---- Menus and cursor ----

void EventManager::Call_OnMenuElementClick(Menu* _menu, MenuElement* _element, int32_t _slot,
                                           int32_t _buttonPressed) {
    OnMenuElementClick.Raise(_menu, _element, _slot, _buttonPressed);
}

void EventManager::Call_OnMouseOverMenuElement(Menu* _menu, MenuElement* _element, int32_t _slot) {
    OnMouseOverMenu.Raise(_menu, _element, _slot);
}

void EventManager::Call_OnMenuElementChangeVisibility(MenuElement* _element) {
    if (_element == nullptr) {
        return;
    }
    // The state is read at the moment of the call and not passed in, so call this after the
    // element has changed. Without the callback, isVisible is false and the change is announced as
    // a hide.
    const bool isVisible = Q().isElementVisible && Q().isElementVisible(_element);
    (isVisible ? OnMenuElementShow : OnMenuElementHide).Raise(_element);
}

void EventManager::Call_OnMenuElementShift(MenuElement* _element, Vela_ShiftInventory shiftType) {
    OnMenuElementShift.Raise(_element, shiftType);
}

void EventManager::Call_OnGenerateMenus() {
    OnGenerateMenus.Raise();
}

void EventManager::Call_OnMenuTurnOn(Menu* _menu, bool isInstant) {
    OnMenuTurnOn.Raise(_menu, isInstant);
}

void EventManager::Call_OnMenuTurnOff(Menu* _menu, bool isInstant) {
    OnMenuTurnOff.Raise(_menu, isInstant);
}

void EventManager::Call_OnUpdateDragLine(Engine::Vector2 startScreenPosition,
                                         Engine::Vector2 endScreenPosition) {
    OnUpdateDragLine.Raise(startScreenPosition, endScreenPosition);
}

void EventManager::Call_OnEnableInteractionMenus(Hotspot* hotspot, InvInstance* invInstance) {
    // A null or rejected instance does not stop the event; it only turns the item into null. A
    // call about a hotspot alone therefore works with a null invInstance.
    OnEnableInteractionMenus.Raise(hotspot, IsValid(invInstance) ? ItemOf(invInstance) : nullptr);
}

void EventManager::Call_OnModifyJournalPage(MenuJournal* journal, JournalPage* page, int32_t index,
                                            bool wasAdded) {
    (wasAdded ? OnJournalPageAdd : OnJournalPageRemove).Raise(journal, page, index);
}

std::string EventManager::Call_OnRequestMenuElementHotspotLabel(Menu* _menu, MenuElement* _element,
                                                                int32_t _slot, int32_t language) {
    return OnRequestMenuElementHotspotLabel.RaiseForResult(std::string(), _menu, _element, _slot,
                                                           language);
}

void EventManager::Call_OnChangeCursorMode(int32_t cursorID) {
    OnChangeCursorMode.Raise(cursorID);
}

void EventManager::Call_OnSetHardwareCursor(Engine::Texture* cursorTexture,
                                            Engine::Vector2 clickOffset) {
    OnSetHardwareCursor.Raise(cursorTexture, clickOffset);
}

// ---- Saving, loading, importing, profiles ----

void EventManager::Call_OnSave(FileAccessState fileAccessState, int32_t saveID,
                               SaveFile* saveFile) {
    // The phase decides which argument is used: Before and Fail pass on the save ID, After passes
    // on the save file. A caller may leave saveFile null except for After, where listeners receive
    // it unchecked.
    switch (fileAccessState) {
        case FileAccessState::Before:
            OnBeforeSaving.Raise(saveID);
            break;
        case FileAccessState::After:
            OnFinishSaving.Raise(saveFile);
            break;
        case FileAccessState::Fail:
            OnFailSaving.Raise(saveID);
            break;
    }
}

void EventManager::Call_OnLoad(FileAccessState fileAccessState, int32_t saveID,
                               SaveFile* saveFile) {
    // The split differs from saving: here the file goes out with Before, the ID only with Fail,
    // and After carries nothing. A listener of OnFinishLoading that needs the file has to remember
    // it from OnBeforeLoading.
    switch (fileAccessState) {
        case FileAccessState::Before:
            OnBeforeLoading.Raise(saveFile);
            break;
        case FileAccessState::After:
            OnFinishLoading.Raise();
            break;
        case FileAccessState::Fail:
            OnFailLoading.Raise(saveID);
            break;
    }
}

void EventManager::Call_OnImport(FileAccessState fileAccessState) {
    switch (fileAccessState) {
        case FileAccessState::Before:
            OnBeforeImporting.Raise();
            break;
        case FileAccessState::After:
            OnFinishImporting.Raise();
            break;
        case FileAccessState::Fail:
            OnFailImporting.Raise();
            break;
    }
}

void EventManager::Call_OnSwitchProfile(int32_t profileID) {
    OnSwitchProfile.Raise(profileID);
}

// ---- Restart and players ----

void EventManager::Call_OnRestartGame() {
    OnRestartGame.Raise();
}

void EventManager::Call_OnSetPlayer(Player* player) {
    // Setting, spawning and removing a player are dropped for null. Call_OnPlayerJump below does
    // not check, so its listeners have to.
    if (player != nullptr) {
        OnSetPlayer.Raise(player);
    }
}

void EventManager::Call_OnPlayerSpawn(Player* player) {
    if (player != nullptr) {
        OnPlayerSpawn.Raise(player);
    }
}

void EventManager::Call_OnPlayerRemove(Player* player) {
    if (player != nullptr) {
        OnPlayerRemove.Raise(player);
    }
}

void EventManager::Call_OnPlayerJump(Player* player) {
    OnPlayerJump.Raise(player);
}

// ---- Characters ----

void EventManager::Call_OnCharacterTimeline(Char* character, Engine::TimelineDirector* director,
                                            int32_t trackIndex, bool isEntering) {
    // Only the character is checked. The director and track index go to the listeners as given,
    // both on entering and on leaving.
    if (character == nullptr) {
        return;
    }
    (isEntering ? OnCharacterEnterTimeline : OnCharacterExitTimeline)
        .Raise(character, director, trackIndex);
}

void EventManager::Call_OnCharacterEndPath(Char* character, Paths* path) {
    OnCharacterEndPath.Raise(character, path);
}

void EventManager::Call_OnCharacterSetPath(Char* character, Paths* path) {
    OnCharacterSetPath.Raise(character, path);
}

void EventManager::Call_OnCharacterReachNode(Char* character, Paths* path, int32_t node) {
    OnCharacterReachNode.Raise(character, path, node);
}

void EventManager::Call_OnSetHeadTurnTarget(Char* character, Engine::Transform* headTurnTarget,
                                            Engine::Vector3 targetOffset, bool isInstant) {
    OnSetHeadTurnTarget.Raise(character, headTurnTarget, targetOffset, isInstant);
}

void EventManager::Call_OnClearHeadTurnTarget(Char* character, bool isInstant) {
    OnClearHeadTurnTarget.Raise(character, isInstant);
}

void EventManager::Call_OnOccupyPlayerStart(Player* player, PlayerStart* playerStart) {
    // Only the player is required; playerStart is forwarded even when null.
    if (player != nullptr) {
        OnOccupyPlayerStart.Raise(player, playerStart);
    }
}

void EventManager::Call_OnPointAndClick(const std::vector<Engine::Vector3>& pointArray, bool run) {
    OnPointAndClick.Raise(pointArray, run);
}

void EventManager::Call_OnSetLookDirection(Char* character, Engine::Vector3 direction,
                                           bool isInstant) {
    OnSetLookDirection.Raise(character, direction, isInstant);
}

void EventManager::Call_OnPlayFootstepSound(Char* character, FootstepSounds* footstepSounds,
                                            bool isWalkingSound, Engine::AudioSource* audioSource,
                                            Engine::AudioClip* audioClip) {
    OnPlayFootstepSound.Raise(character, footstepSounds, isWalkingSound, audioSource, audioClip);
}

// ---- Inventory, containers, crafting ----

void EventManager::Call_OnChangeInventory(InvCollection* invCollection, InvInstance* invInstance,
                                          InventoryEventType inventoryEventType,
                                          int32_t amountOverride) {
    // Only null is turned away. IsValid is not asked, so an instance that the validity callback
    // would reject is still announced here, unlike in Call_OnUseInventory and
    // Call_OnCombineInventory.
    if (invInstance == nullptr) {
        return;
    }
    // A collection named by the caller wins over the one the instance reports. This matters when
    // the two differ, because the choice decides whether the player or the container event is
    // raised below.
    InvCollection* collection = invCollection != nullptr ? invCollection : SourceOf(invInstance);
    const bool isPlayerInventory = IsPlayerInventory(collection);
    // The container is looked up only when the collection is not the player's, so a single change
    // raises the player event or the container event, never both.
    const Engine::Ref<Container> container = isPlayerInventory ? nullptr : ContainerOf(collection);
    // A negative override means that the instance's own count is used; zero is a real amount. With
    // a count of 3, an override of -1 gives 3, 0 gives 0 and 2 gives 2.
    const int32_t amount = amountOverride >= 0 ? amountOverride : CountOf(invInstance);

    switch (inventoryEventType) {
        case InventoryEventType::Add:
        case InventoryEventType::Remove: {
            const bool isAdd = inventoryEventType == InventoryEventType::Add;
            if (isPlayerInventory) {
                (isAdd ? OnInventoryAdd : OnInventoryRemove).Raise(ItemOf(invInstance), amount);
            } else if (container) {
                // Container listeners get the instance but not the amount. An overridden amount
                // reaches them only if they listen to the _Alt event, which is raised next.
                RaiseWhileLive(isAdd ? OnContainerAdd : OnContainerRemove, container, invInstance);
            }
            // Raised for any known collection, including one that is neither the player's nor a
            // container's. If no collection was found, adding or removing raises nothing at all.
            if (collection != nullptr) {
                (isAdd ? OnInventoryAdd_Alt : OnInventoryRemove_Alt)
                    .Raise(collection, invInstance, amount);
            }
            break;
        }
        case InventoryEventType::Select:
            // The plain event needs only the item, so it goes out even without a collection; just
            // the _Alt event below is held back. The amount plays no part in selecting or
            // deselecting.
            OnInventorySelect.Raise(ItemOf(invInstance));
            if (collection != nullptr) {
                OnInventorySelect_Alt.Raise(collection, invInstance);
            }
            break;
        case InventoryEventType::Deselect:
            // Unlike selecting, deselecting is announced even when no collection is known.
            OnInventoryDeselect.Raise(ItemOf(invInstance));
            // The collection can be null here, so listeners of this event must check it before
            // use.
            OnInventoryDeselect_Alt.Raise(collection, invInstance);
            break;
    }
}

void EventManager::Call_OnUseInventory(InvInstance* invInstance, int32_t iconID) {
    // One check covers both events, so they are raised together or not at all. The item in the
    // plain event may still be null if it cannot be looked up.
    if (!IsValid(invInstance)) {
        return;
    }
    OnInventoryInteract.Raise(ItemOf(invInstance), iconID);
    OnInventoryInteract_Alt.Raise(invInstance, iconID);
}

void EventManager::Call_OnCombineInventory(InvInstance* invInstanceA, InvInstance* invInstanceB) {
    // Both instances must pass, and their order is kept: A stays the first argument in both
    // events. Combining with a missing second instance is announced to nobody.
    if (!IsValid(invInstanceA) || !IsValid(invInstanceB)) {
        return;
    }
    OnInventoryCombine.Raise(ItemOf(invInstanceA), ItemOf(invInstanceB));
    OnInventoryCombine_Alt.Raise(invInstanceA, invInstanceB);
}

void EventManager::Call_OnUseContainerFail(Engine::Ref<Container> container,
                                           InvInstance* invInstance) {
    // A Ref whose container is already gone is empty, so the failure is dropped before the loop.
    // RaiseWhileLive then covers a container that is destroyed during it.
    if (container && IsValid(invInstance)) {
        RaiseWhileLive(OnContainerRemoveFail, container, invInstance);
    }
}

void EventManager::Call_OnCraftingSucceed(Recipe* recipe) {
    OnCraftingSucceed.Raise(recipe);
}

void EventManager::Call_OnInventoryHighlight(InvInstance* invInstance,
                                             HighlightType highlightType) {
    if (!IsValid(invInstance)) {
        return;
    }
    OnInventoryHighlight.Raise(ItemOf(invInstance), highlightType);
    OnInventoryHighlight_Alt.Raise(invInstance, highlightType);
}

// ---- Moveables and cameras ----

void EventManager::Call_OnGrabMoveable(DragBase* dragBase) {
    OnGrabMoveable.Raise(dragBase);
}

void EventManager::Call_OnDropMoveable(DragBase* dragBase) {
    OnDropMoveable.Raise(dragBase);
}

void EventManager::Call_OnDraggableSnap(DragBase* dragBase, DragTrack* track,
                                        TrackSnapData* trackSnapData) {
    OnDraggableSnap.Raise(dragBase, track, trackSnapData);
}

void EventManager::Call_OnSwitchCamera(_Camera* fromCamera, _Camera* toCamera,
                                       float transitionTime) {
    // The camera being switched to is required, while fromCamera may be null, for example when
    // there was no camera before.
    if (toCamera != nullptr) {
        OnSwitchCamera.Raise(fromCamera, toCamera, transitionTime);
    }
}

void EventManager::Call_OnShakeCamera(float intensity, float duration) {
    OnShakeCamera.Raise(intensity, duration);
}

void EventManager::Call_OnUpdatePlayableScreenArea() {
    OnUpdatePlayableScreenArea.Raise();
}

// ---- Options ----

void EventManager::Call_OnChangeLanguage(int32_t language) {
    OnChangeLanguage.Raise(language);
}

void EventManager::Call_OnChangeVoiceLanguage(int32_t voiceLanguage) {
    OnChangeVoiceLanguage.Raise(voiceLanguage);
}

void EventManager::Call_OnChangeVolume(SoundType soundType, float volume) {
    OnChangeVolume.Raise(soundType, volume);
}

void EventManager::Call_OnChangeSubtitles(bool showSubtitles) {
    OnChangeSubtitles.Raise(showSubtitles);
}

// ---- Scenes ----

void EventManager::Call_OnBeforeChangeScene() {
    OnBeforeChangeScene.Raise();
}

void EventManager::Call_OnAfterChangeScene(LoadingGame loadingGame) {
    OnAfterChangeScene.Raise(loadingGame);
}

void EventManager::Call_OnStartScene() {
    OnStartScene.Raise();
}

void EventManager::Call_OnCompleteScenePreload(int32_t preloadedSceneIndex) {
    OnCompleteScenePreload.Raise(preloadedSceneIndex);
}

void EventManager::Call_OnAwaitSceneActivation(int32_t nextSceneIndex) {
    OnAwaitSceneActivation.Raise(nextSceneIndex);
}

void EventManager::Call_OnAddSubScene(SubScene* subScene) {
    OnAddSubScene.Raise(subScene);
}

void EventManager::Call_OnInitialiseScene() {
    OnInitialiseScene.Raise();
}

// ---- Framework switch and logging ----

void EventManager::Call_OnManuallySwitchVela(bool turnOn) {
    (turnOn ? OnManuallyTurnVelaOn : OnManuallyTurnVelaOff).Raise();
}

std::string EventManager::Call_OnDebugLog(const std::string& message, DebugLogType debugLogType,
                                          Engine::Object* context, bool isDisplayed) {
    // The message serves twice: as the value for RaiseForResult to work from and as the text
    // offered to listeners. Callers should use the returned string, as the parameter itself is
    // const.
    return OnDebugLog.RaiseForResult(message, message, debugLogType, context, isDisplayed);
}

// ---- Documents and objectives ----

void EventManager::Call_OnHandleDocument(Document* document, bool isOpening) {
    (isOpening ? OnOpenDocument : OnCloseDocument).Raise(document);
}

void EventManager::Call_OnObjectiveUpdate(ObjectiveInstance* objectiveInstance) {
    if (objectiveInstance == nullptr) {
        return;
    }
    // A missing callback does not stop the update: its argument becomes null and the event is
    // still raised. Listeners must therefore accept a null objective or state even though the
    // instance was not null.
    OnObjectiveUpdate.Raise(
        Q().instanceObjective ? Q().instanceObjective(objectiveInstance) : nullptr,
        Q().instanceCurrentState ? Q().instanceCurrentState(objectiveInstance) : nullptr);
}

void EventManager::Call_OnObjectiveSelect(ObjectiveInstance* objectiveInstance) {
    if (objectiveInstance == nullptr) {
        return;
    }
    // Takes the state at the time of selection, with the same null defaults as an update.
    OnObjectiveSelect.Raise(
        Q().instanceObjective ? Q().instanceObjective(objectiveInstance) : nullptr,
        Q().instanceCurrentState ? Q().instanceCurrentState(objectiveInstance) : nullptr);
}

// ---- Music, ambience and sounds ----

void EventManager::Call_OnPlaySoundtrack(int32_t trackID, bool isMusic, bool loop, float fadeTime,
                                         int32_t startingSample) {
    (isMusic ? OnPlayMusic : OnPlayAmbience)
        .Raise(trackID, loop, NonNegative(fadeTime), startingSample);
}

// A negative fade time reaches listeners as 0, matching what happens when a track is played.
void EventManager::Call_OnStopSoundtrack(bool isMusic, float fadeTime) {
    (isMusic ? OnStopMusic : OnStopAmbience).Raise(NonNegative(fadeTime));
}

void EventManager::Call_OnPlaySound(Sound* sound, Engine::AudioSource* _audioSource,
                                    Engine::AudioClip* audioClip, float fadeInTime) {
    // The fade time of a single sound is passed on as given, here and in Call_OnStopSound. Unlike
    // for soundtracks, negative values are not raised to 0, so listeners have to deal with them.
    OnPlaySound.Raise(sound, _audioSource, audioClip, fadeInTime);
}

void EventManager::Call_OnStopSound(Sound* sound, Engine::AudioSource* _audioSource,
                                    Engine::AudioClip* audioClip, float fadeOutTime) {
    OnStopSound.Raise(sound, _audioSource, audioClip, fadeOutTime);
}

// ---- Action lists ----

void EventManager::Call_OnBeginActionList(ActionList* actionList, ActionListAsset* actionListAsset,
                                          int32_t startingIndex, bool isSkipping) {
    // Both sources are forwarded unchecked, so a listener should test which of the list and the
    // asset it was given before using either.
    OnBeginActionList.Raise(actionList, actionListAsset, startingIndex, isSkipping);
}

void EventManager::Call_OnEndActionList(ActionList* actionList, ActionListAsset* actionListAsset,
                                        bool isSkipping) {
    OnEndActionList.Raise(actionList, actionListAsset, isSkipping);
}

void EventManager::Call_OnPauseActionList(ActionList* actionList) {
    OnPauseActionList.Raise(actionList);
}

void EventManager::Call_OnResumeActionList(ActionList* actionList) {
    OnResumeActionList.Raise(actionList);
}

void EventManager::Call_OnSkipCutscene() {
    OnSkipCutscene.Raise();
}

// ---- Quick-time events ----

void EventManager::Call_OnQTEBegin(QTEType qteType, const std::string& inputName, float duration) {
    OnQTEBegin.Raise(qteType, inputName, duration);
}

// The result picks the event, so listeners are told the type but not a win flag; one handler added
// to both events cannot tell from its argument which of them was raised.
void EventManager::Call_OnQTEEnd(QTEType qteType, bool wasWon) {
    (wasWon ? OnQTEWin : OnQTELose).Raise(qteType);
}

}  // namespace Vela
