#pragma once
// The listener signatures of the hub's events.
//
// Framework subjects arrive as pointers and may be none where the raising rules allow it; texts
// as const references (result texts by value); vectors by value.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "velakit/core/GameState.h"
#include "velakit/core/Subjects.h"

namespace Vela {

using Delegate_NoParameters = void();
using Delegate_Generic = void();

using Delegate_StartSpeech = void(Char* speakingCharacter, const std::string& speechText,
                                  int32_t lineID);
using Delegate_StopSpeech = void(Char* speakingCharacter);
using Delegate_Speech = void(Speech* speech);
using Delegate_SpeechToken = void(Char* speakingCharacter, int32_t lineID,
                                  const std::string& tokenKey, const std::string& tokenValue);
using Delegate_SpeechTokenAlt = void(Speech* speech, const std::string& tokenKey,
                                     const std::string& tokenValue);
/// Returns the text that replaces the token.
using Delegate_OnRequestSpeechTokenReplacement = std::string(Speech* speech,
                                                             const std::string& tokenKey,
                                                             const std::string& tokenValue);
/// Returns the text that replaces the token.
using Delegate_OnRequestTextTokenReplacement = std::string(const std::string& tokenKey,
                                                           const std::string& tokenValue);
using Delegate_OnLoadSpeechAssetBundle = void(int32_t language);
using Delegate_OnSkipSpeech = void(Speech* speech, bool justCompletingScroll);

using Delegate_ChangeGameState = void(GameState gameState);

using Delegate_Conversation = void(Conversation* conversation);
using Delegate_ConversationChoice = void(Conversation* conversation, int32_t optionID);

using Delegate_ChangeHotspot = void(Hotspot* hotspot);
using Delegate_InteractHotspot = void(Hotspot* hotspot, Button* button);
/// Returns the hotspots the detector should keep.
using Delegate_HotspotCollection = std::vector<Hotspot*>(DetectHotspots* hotspotDetector,
                                                         const std::vector<Hotspot*>& hotspots);
using Delegate_OnHotspotSetInteractionState = void(Hotspot* hotspot, Button* button, bool newState);
using Delegate_OnRunTrigger = void(Vela_Trigger* trigger, Engine::SceneObject* collidingObject);
using Delegate_OnTeleport = void(Engine::SceneObject* gameObject);

using Delegate_OnVariableChange = void(GVar* variable);
using Delegate_OnVariableUpload = void(GVar* variable, Variables* variables);

using Delegate_OnMenuElementClick = void(Menu* _menu, MenuElement* _element, int32_t _slot,
                                         int32_t buttonPressed);
using Delegate_OnMouseOverMenu = void(Menu* _menu, MenuElement* _element, int32_t _slot);
using Delegate_OnMenuElementVisiblity = void(MenuElement* _element);
using Delegate_OnMenuElementShift = void(MenuElement* _element, Vela_ShiftInventory shiftType);
using Delegate_OnMenuTurnOn = void(Menu* _menu, bool isInstant);
using Delegate_OnUpdateDragLine = void(Engine::Vector2 startScreenPosition,
                                       Engine::Vector2 endScreenPosition);
using Delegate_OnEnableInteractionMenus = void(Hotspot* hotspot, InvItem* invItem);
using Delegate_OnModifyJournalPage = void(MenuJournal* journal, JournalPage* page, int32_t index);
/// Returns the label to show for the hotspot in that slot.
using Delegate_OnRequestMenuElementHotspotLabel = std::string(Menu* _menu, MenuElement* _element,
                                                              int32_t _slot, int32_t _language);
using Delegate_OnChangeCursorMode = void(int32_t cursorID);
using Delegate_OnSetHardwareCursor = void(Engine::Texture* cursorTexture,
                                          Engine::Vector2 clickOffset);

using Delegate_SaveID = void(int32_t saveID);
using Delegate_SaveFile = void(SaveFile* saveFile);
using Delegate_OnSwitchProfile = void(int32_t profileID);

using Delegate_Player = void(Player* player);
using Delegate_OnCharacterTimeline = void(Char* character, Engine::TimelineDirector* director,
                                          int32_t trackIndex);
using Delegate_OnCharacterEndPath = void(Char* character, Paths* path);
using Delegate_OnCharacterSetPath = void(Char* character, Paths* path);
using Delegate_OnCharacterReachNode = void(Char* character, Paths* path, int32_t node);
using Delegate_SetHeadTurnTarget = void(Char* character, Engine::Transform* headTurnTarget,
                                        Engine::Vector3 targetOffset, bool isInstant);
using Delegate_ClearHeadTurnTarget = void(Char* character, bool isInstant);
using Delegate_OnOccupyPlayerStart = void(Player* player, PlayerStart* playerStart);
using Delegate_OnPointAndClick = void(const std::vector<Engine::Vector3>& pointArray, bool run);
using Delegate_OnSetLookDirection = void(Char* character, Engine::Vector3 direction,
                                         bool isInstant);

using Delegate_ChangeInventory = void(InvItem* invItem, int32_t amount);
using Delegate_ChangeInventory_Alt = void(InvCollection* invCollection, InvInstance* invInstance,
                                          int32_t amount);
using Delegate_Inventory = void(InvItem* invItem);
using Delegate_Inventory_Alt = void(InvCollection* invCollection, InvInstance* invInstance);
using Delegate_InteractInventory_Alt = void(InvInstance* invInstance, int32_t iconID);
using Delegate_CombineInventory = void(InvItem* invItem, InvItem* invItem2);
using Delegate_CombineInventory_Alt = void(InvInstance* invInstanceA, InvInstance* invInstanceB);
using Delegate_Container = void(Container* container, InvInstance* containerItem);
using Delegate_Crafting = void(Recipe* recipe);
using Delegate_InventoryHighlight = void(InvItem* invItem, HighlightType highlightType);
using Delegate_InventoryHighlight_Alt = void(InvInstance* invInstance, HighlightType highlightType);

using Delegate_OnMoveable = void(DragBase* dragBase);
using Delegate_OnDraggableSnap = void(DragBase* dragBase, DragTrack* track,
                                      TrackSnapData* trackSnapData);
using Delegate_OnSwitchCamera = void(_Camera* fromCamera, _Camera* toCamera, float transitionTime);
using Delegate_OnShakeCamera = void(float intensity, float duration);

using Delegate_OnChangeLanguage = void(int32_t language);
using Delegate_OnChangeVolume = void(SoundType soundType, float volume);
using Delegate_OnChangeSubtitles = void(bool showSubtitles);

using Delegate_AfterSceneChange = void(LoadingGame loadingGame);
using Delegate_OnCompleteScenePreload = void(int32_t sceneIndex);
using Delegate_Scene = void(SubScene* subScene);

/// Returns the message text to log (the listener may rewrite it).
using Delegate_OnDebugLog = std::string(const std::string& message, DebugLogType debugLogType,
                                        Engine::Object* context, bool isDisplayed);

using Delegate_HandleDocument = void(Document* document);
using Delegate_HandleObjective = void(Objective* objective, ObjectiveState* state);

using Delegate_OnPlaySoundtrack = void(int32_t trackID, bool loop, float fadeTime,
                                       int32_t startingSample);
using Delegate_OnStopSoundtrack = void(float fadeTime);
using Delegate_PlayFootstepSound = void(Char* character, FootstepSounds* footstepSounds,
                                        bool isWalkingSound, Engine::AudioSource* audioSource,
                                        Engine::AudioClip* audioClip);
using Delegate_OnHandleSound = void(Sound* sound, Engine::AudioSource* audioSource,
                                    Engine::AudioClip* audioClip, float fadeTime);

using Delegate_OnBeginActionList = void(ActionList* actionList, ActionListAsset* actionListAsset,
                                        int32_t startingIndex, bool isSkipping);
using Delegate_OnEndActionList = void(ActionList* actionList, ActionListAsset* actionListAsset,
                                      bool isSkipping);
using Delegate_OnPauseActionList = void(ActionList* actionList);

using Delegate_OnQTEBegin = void(QTEType qteType, const std::string& inputName, float duration);
using Delegate_OnQTEWinLose = void(QTEType qteType);

}  // namespace Vela
