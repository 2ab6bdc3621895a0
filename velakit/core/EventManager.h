#pragma once
// The framework's event hub.
//
// The events are class-level, so listeners can subscribe at any time, also while no scene and no
// hub component exists. Raising goes through the component's `Call_` operations, which apply the
// per-event rules (subjects that drop an event when absent, routing by flag or by collection,
// defaults of result-returning events).
//
// Subscribing returns a scoped `EventSubscription`. A component keeps each one as a member,
// assigns it in OnEnable and resets it in OnDisable; being a member, it also goes with the
// component, so a destroyed component never leaves a callback behind:
//
//     void OnEnable() override {
//         enterState_ = EventManager::OnEnterGameState.Add([this](GameState s) { Enter(s); });
//     }
//     void OnDisable() override { enterState_.Reset(); }
//     EventSubscription enterState_;

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "velakit/core/Delegates.h"
#include "velakit/core/Event.h"
#include "velakit/core/EventList.h"
#include "velakit/core/GameState.h"
#include "velakit/core/Subjects.h"

namespace Vela {

class EventManager : public Engine::Component {
public:
    /// What the hub reads from subjects whose types belong to other subsystems. Each owning
    /// subsystem fills in its entries; an entry left empty reads as none, false or 0.
    struct SubjectQueries {
        /// True when the instance holds an item (an invalid instance is an empty slot).
        std::function<bool(InvInstance*)> isValidInstance;
        std::function<InvItem*(InvInstance*)> instanceItem;
        std::function<int32_t(InvInstance*)> instanceCount;
        /// The collection that holds the instance, or none.
        std::function<InvCollection*(InvInstance*)> instanceSource;
        std::function<bool(InvCollection*)> isPlayerInventory;
        /// The container whose collection this is, or none.
        std::function<Engine::Ref<Container>(InvCollection*)> collectionContainer;
        std::function<Objective*(ObjectiveInstance*)> instanceObjective;
        std::function<ObjectiveState*(ObjectiveInstance*)> instanceCurrentState;
        std::function<Char*(Speech*)> speechSpeaker;
        std::function<int32_t(Speech*)> speechLineID;
        std::function<bool(MenuElement*)> isElementVisible;

        /// The queries of the running game, kept for as long as it runs; the subsystems that
        /// own the subject types assign their entries. Without a runtime: an empty set.
        static SubjectQueries& Current();
    };

    // The events: one `static inline Event<ListenerType> Name` per entry of VELA_EVENTS.
#define VELA_DECLARE_EVENT(Delegate, Name) static inline Event<Delegate> Name{#Name};
    VELA_EVENTS(VELA_DECLARE_EVENT)
#undef VELA_DECLARE_EVENT

    // ==== Raising ====
    // Each operation raises its events in the order listed; a plain event comes before its
    // `_Alt` form. Where an operation says "dropped", a none subject raises nothing.

    // Speech and dialogue.
    void Call_OnStartSpeech(Speech* speech, Char* speakingCharacter, const std::string& speechText,
                            int32_t lineID);
    void Call_OnStopSpeech(Speech* speech, Char* speakingCharacter);
    void Call_OnStartSpeechScroll(Speech* speech, Char* speakingCharacter,
                                  const std::string& speechText, int32_t lineID);
    void Call_OnEndSpeechScroll(Speech* speech, Char* speakingCharacter,
                                const std::string& speechText, int32_t lineID);
    void Call_OnCompleteSpeechScroll(Speech* speech, Char* speakingCharacter,
                                     const std::string& speechText, int32_t lineID);
    /// Passes the speech's speaker and line ID to the plain form (none and -1 without a speech).
    void Call_OnSpeechToken(Speech* speech, const std::string& tokenKey,
                            const std::string& tokenValue);
    /// The last listener's text; empty text without a listener.
    std::string Call_OnRequestSpeechTokenReplacement(Speech* speech, const std::string& tokenKey,
                                                     const std::string& tokenValue);
    /// The last listener's text; empty text without a listener.
    std::string Call_OnRequestTextTokenReplacement(const std::string& tokenKey,
                                                   const std::string& tokenValue);
    void Call_OnLoadSpeechAssetBundle(int32_t language);
    void Call_OnSkipSpeech(Speech* speech, bool justCompletingScroll);
    /// Dropped without a conversation.
    void Call_OnStartConversation(Conversation* conversation);
    /// Dropped without a conversation.
    void Call_OnEndConversation(Conversation* conversation);
    void Call_OnClickConversation(Conversation* conversation, int32_t optionID);

    // Game state.
    /// Raises OnExitGameState(oldGameState), then OnEnterGameState(newGameState).
    void Call_OnChangeGameState(GameState oldGameState, GameState newGameState);

    // Hotspots and triggers; the hotspot operations are dropped without a hotspot unless noted.
    /// OnHotspotSelect when `wasSelected`, else OnHotspotDeselect.
    void Call_OnChangeHotspot(Hotspot* hotspot, bool wasSelected);
    void Call_OnInteractHotspot(Hotspot* hotspot, Button* button);
    void Call_OnDoubleClickHotspot(Hotspot* hotspot);
    /// OnHotspotTurnOn when `isOn`, else OnHotspotTurnOff.
    void Call_OnTurnHotspot(Hotspot* hotspot, bool isOn);
    void Call_OnHotspotStopMovingTo(Hotspot* hotspot);
    void Call_OnHotspotReach(Hotspot* hotspot, Button* button);
    /// Also dropped without a button.
    void Call_OnHotspotSetInteractionState(Hotspot* hotspot, Button* button, bool isOn);
    /// The last listener's list; the given list without a listener. Not filtered.
    std::vector<Hotspot*> Call_OnModifyHotspotDetectorCollection(
        DetectHotspots* hotspotDetector, const std::vector<Hotspot*>& hotspots);
    /// OnRegisterHotspot or OnUnregisterHotspot; raised also without a hotspot.
    void Call_OnRegisterHotspot(Hotspot* hotspot, bool wasRegistered);
    /// Dropped without a trigger.
    void Call_OnRunTrigger(Vela_Trigger* trigger, Engine::SceneObject* collidingObject);
    /// Dropped without an object.
    void Call_OnTeleport(Engine::SceneObject* _object);

    // Variables.
    void Call_OnVariableChange(GVar* _variable);
    void Call_OnUploadVariable(GVar* _variable, Variables* variables);
    void Call_OnDownloadVariable(GVar* _variable, Variables* variables);

    // Menus and cursor.
    void Call_OnMenuElementClick(Menu* _menu, MenuElement* _element, int32_t _slot,
                                 int32_t _buttonPressed);
    void Call_OnMouseOverMenuElement(Menu* _menu, MenuElement* _element, int32_t _slot);
    /// OnMenuElementShow when the element is now visible, else OnMenuElementHide; dropped
    /// without an element.
    void Call_OnMenuElementChangeVisibility(MenuElement* _element);
    void Call_OnMenuElementShift(MenuElement* _element, Vela_ShiftInventory shiftType);
    void Call_OnGenerateMenus();
    void Call_OnMenuTurnOn(Menu* _menu, bool isInstant);
    void Call_OnMenuTurnOff(Menu* _menu, bool isInstant);
    void Call_OnUpdateDragLine(Engine::Vector2 startScreenPosition,
                               Engine::Vector2 endScreenPosition);
    /// Passes the instance's item when the instance is valid, else none.
    void Call_OnEnableInteractionMenus(Hotspot* hotspot, InvInstance* invInstance);
    /// OnJournalPageAdd when `wasAdded`, else OnJournalPageRemove.
    void Call_OnModifyJournalPage(MenuJournal* journal, JournalPage* page, int32_t index,
                                  bool wasAdded);
    /// The last listener's label; empty text without a listener.
    std::string Call_OnRequestMenuElementHotspotLabel(Menu* _menu, MenuElement* _element,
                                                      int32_t _slot, int32_t language);
    void Call_OnChangeCursorMode(int32_t cursorID);
    void Call_OnSetHardwareCursor(Engine::Texture* cursorTexture, Engine::Vector2 clickOffset);

    // Saving, loading, importing, profiles.
    /// Before: OnBeforeSaving(saveID); After: OnFinishSaving(saveFile); Fail: OnFailSaving(saveID).
    void Call_OnSave(FileAccessState fileAccessState, int32_t saveID, SaveFile* saveFile);
    /// Before: OnBeforeLoading(saveFile); After: OnFinishLoading; Fail: OnFailLoading(saveID).
    void Call_OnLoad(FileAccessState fileAccessState, int32_t saveID, SaveFile* saveFile);
    /// OnBeforeImporting, OnFinishImporting or OnFailImporting.
    void Call_OnImport(FileAccessState fileAccessState);
    void Call_OnSwitchProfile(int32_t profileID);

    // Restart and players.
    void Call_OnRestartGame();
    /// Dropped without a player.
    void Call_OnSetPlayer(Player* player);
    /// Dropped without a player.
    void Call_OnPlayerSpawn(Player* player);
    /// Dropped without a player.
    void Call_OnPlayerRemove(Player* player);
    void Call_OnPlayerJump(Player* player);

    // Characters.
    /// OnCharacterEnterTimeline when `isEntering`, else OnCharacterExitTimeline; dropped without
    /// a character.
    void Call_OnCharacterTimeline(Char* character, Engine::TimelineDirector* director,
                                  int32_t trackIndex, bool isEntering);
    void Call_OnCharacterEndPath(Char* character, Paths* path);
    void Call_OnCharacterSetPath(Char* character, Paths* path);
    void Call_OnCharacterReachNode(Char* character, Paths* path, int32_t node);
    void Call_OnSetHeadTurnTarget(Char* character, Engine::Transform* headTurnTarget,
                                  Engine::Vector3 targetOffset, bool isInstant);
    void Call_OnClearHeadTurnTarget(Char* character, bool isInstant);
    /// Dropped without a player.
    void Call_OnOccupyPlayerStart(Player* player, PlayerStart* playerStart);
    void Call_OnPointAndClick(const std::vector<Engine::Vector3>& pointArray, bool run);
    void Call_OnSetLookDirection(Char* character, Engine::Vector3 direction, bool isInstant);
    void Call_OnPlayFootstepSound(Char* character, FootstepSounds* footstepSounds,
                                  bool isWalkingSound, Engine::AudioSource* audioSource,
                                  Engine::AudioClip* audioClip);

    // Inventory, containers, crafting.
    /// Routes an add, remove, select or deselect to the player's inventory, container and
    /// collection events. A none collection is taken from the instance; a negative
    /// `amountOverride` passes the instance's count. Dropped without an instance; the container
    /// events also without a live container.
    void Call_OnChangeInventory(InvCollection* invCollection, InvInstance* invInstance,
                                InventoryEventType inventoryEventType, int32_t amountOverride = -1);
    /// Passes the item and the icon ID; dropped unless the instance is valid.
    void Call_OnUseInventory(InvInstance* invInstance, int32_t iconID);
    /// Passes both items; dropped unless both instances are valid.
    void Call_OnCombineInventory(InvInstance* invInstanceA, InvInstance* invInstanceB);
    /// Dropped unless the instance is valid and the container is live.
    void Call_OnUseContainerFail(Engine::Ref<Container> container, InvInstance* invInstance);
    void Call_OnCraftingSucceed(Recipe* recipe);
    /// Passes the item; dropped unless the instance is valid.
    void Call_OnInventoryHighlight(InvInstance* invInstance, HighlightType highlightType);

    // Moveables and cameras.
    void Call_OnGrabMoveable(DragBase* dragBase);
    void Call_OnDropMoveable(DragBase* dragBase);
    void Call_OnDraggableSnap(DragBase* dragBase, DragTrack* track, TrackSnapData* trackSnapData);
    /// Dropped without a destination camera.
    void Call_OnSwitchCamera(_Camera* fromCamera, _Camera* toCamera, float transitionTime);
    void Call_OnShakeCamera(float intensity, float duration);
    void Call_OnUpdatePlayableScreenArea();

    // Options.
    void Call_OnChangeLanguage(int32_t language);
    void Call_OnChangeVoiceLanguage(int32_t voiceLanguage);
    void Call_OnChangeVolume(SoundType soundType, float volume);
    void Call_OnChangeSubtitles(bool showSubtitles);

    // Scenes.
    void Call_OnBeforeChangeScene();
    void Call_OnAfterChangeScene(LoadingGame loadingGame);
    void Call_OnStartScene();
    void Call_OnCompleteScenePreload(int32_t preloadedSceneIndex);
    void Call_OnAwaitSceneActivation(int32_t nextSceneIndex);
    void Call_OnAddSubScene(SubScene* subScene);
    void Call_OnInitialiseScene();

    // Framework switch and logging.
    /// OnManuallyTurnVelaOn when `turnOn`, else OnManuallyTurnVelaOff.
    void Call_OnManuallySwitchVela(bool turnOn);
    /// The last listener's text; the message unchanged without a listener.
    std::string Call_OnDebugLog(const std::string& message, DebugLogType debugLogType,
                                Engine::Object* context, bool isDisplayed);

    // Documents and objectives.
    /// OnOpenDocument when `isOpening`, else OnCloseDocument.
    void Call_OnHandleDocument(Document* document, bool isOpening);
    /// Passes the instance's objective and current state; dropped without an instance.
    void Call_OnObjectiveUpdate(ObjectiveInstance* objectiveInstance);
    /// Passes the instance's objective and current state; dropped without an instance.
    void Call_OnObjectiveSelect(ObjectiveInstance* objectiveInstance);

    // Music, ambience and sounds.
    /// OnPlayMusic when `isMusic`, else OnPlayAmbience; a negative fade time passes as 0.
    void Call_OnPlaySoundtrack(int32_t trackID, bool isMusic, bool loop, float fadeTime,
                               int32_t startingSample);
    /// OnStopMusic when `isMusic`, else OnStopAmbience; a negative fade time passes as 0.
    void Call_OnStopSoundtrack(bool isMusic, float fadeTime);
    void Call_OnPlaySound(Sound* sound, Engine::AudioSource* _audioSource,
                          Engine::AudioClip* audioClip, float fadeInTime);
    void Call_OnStopSound(Sound* sound, Engine::AudioSource* _audioSource,
                          Engine::AudioClip* audioClip, float fadeOutTime);

    // Action lists.
    void Call_OnBeginActionList(ActionList* actionList, ActionListAsset* actionListAsset,
                                int32_t startingIndex, bool isSkipping);
    void Call_OnEndActionList(ActionList* actionList, ActionListAsset* actionListAsset,
                              bool isSkipping);
    void Call_OnPauseActionList(ActionList* actionList);
    void Call_OnResumeActionList(ActionList* actionList);
    void Call_OnSkipCutscene();

    // Quick-time events.
    void Call_OnQTEBegin(QTEType qteType, const std::string& inputName, float duration);
    /// OnQTEWin when `wasWon`, else OnQTELose.
    void Call_OnQTEEnd(QTEType qteType, bool wasWon);
};

}  // namespace Vela
