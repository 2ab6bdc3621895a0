#pragma once
// Every event of the hub, by group, as X(listener type, name). The hub declares one member per
// entry, named after it and carrying its name as text, so each name is written once; code that
// needs to go over all events (a tool listing them, a test) expands the same list.

// clang-format off
#define VELA_EVENTS(X) \
    /* Speech and dialogue */ \
    X(Delegate_StartSpeech, OnStartSpeech) \
    X(Delegate_Speech, OnStartSpeech_Alt) \
    X(Delegate_StopSpeech, OnStopSpeech) \
    X(Delegate_Speech, OnStopSpeech_Alt) \
    X(Delegate_StartSpeech, OnStartSpeechScroll) \
    X(Delegate_StartSpeech, OnEndSpeechScroll) \
    X(Delegate_StartSpeech, OnCompleteSpeechScroll) \
    X(Delegate_Speech, OnStartSpeechScroll_Alt) \
    X(Delegate_Speech, OnEndSpeechScroll_Alt) \
    X(Delegate_Speech, OnCompleteSpeechScroll_Alt) \
    X(Delegate_SpeechToken, OnSpeechToken) \
    X(Delegate_SpeechTokenAlt, OnSpeechToken_Alt) \
    X(Delegate_OnRequestSpeechTokenReplacement, OnRequestSpeechTokenReplacement) \
    X(Delegate_OnRequestTextTokenReplacement, OnRequestTextTokenReplacement) \
    X(Delegate_OnLoadSpeechAssetBundle, OnLoadSpeechAssetBundle) \
    X(Delegate_OnSkipSpeech, OnSkipSpeech) \
    X(Delegate_Conversation, OnStartConversation) \
    X(Delegate_Conversation, OnEndConversation) \
    X(Delegate_ConversationChoice, OnClickConversation) \
    /* Game state */ \
    X(Delegate_ChangeGameState, OnExitGameState) \
    X(Delegate_ChangeGameState, OnEnterGameState) \
    /* Hotspots and triggers */ \
    X(Delegate_ChangeHotspot, OnHotspotSelect) \
    X(Delegate_ChangeHotspot, OnHotspotDeselect) \
    X(Delegate_InteractHotspot, OnHotspotInteract) \
    X(Delegate_ChangeHotspot, OnDoubleClickHotspot) \
    X(Delegate_ChangeHotspot, OnHotspotTurnOn) \
    X(Delegate_ChangeHotspot, OnHotspotTurnOff) \
    X(Delegate_ChangeHotspot, OnHotspotStopMovingTo) \
    X(Delegate_InteractHotspot, OnHotspotReach) \
    X(Delegate_OnHotspotSetInteractionState, OnHotspotSetInteractionState) \
    X(Delegate_HotspotCollection, OnModifyHotspotDetectorCollection) \
    X(Delegate_ChangeHotspot, OnRegisterHotspot) \
    X(Delegate_ChangeHotspot, OnUnregisterHotspot) \
    X(Delegate_OnRunTrigger, OnRunTrigger) \
    X(Delegate_OnTeleport, OnTeleport) \
    /* Variables */ \
    X(Delegate_OnVariableChange, OnVariableChange) \
    X(Delegate_OnVariableUpload, OnUploadVariable) \
    X(Delegate_OnVariableUpload, OnDownloadVariable) \
    /* Menus and cursor */ \
    X(Delegate_OnMenuElementClick, OnMenuElementClick) \
    X(Delegate_OnMouseOverMenu, OnMouseOverMenu) \
    X(Delegate_OnMenuElementVisiblity, OnMenuElementShow) \
    X(Delegate_OnMenuElementVisiblity, OnMenuElementHide) \
    X(Delegate_OnMenuElementShift, OnMenuElementShift) \
    X(Delegate_Generic, OnGenerateMenus) \
    X(Delegate_OnMenuTurnOn, OnMenuTurnOn) \
    X(Delegate_OnMenuTurnOn, OnMenuTurnOff) \
    X(Delegate_OnUpdateDragLine, OnUpdateDragLine) \
    X(Delegate_OnEnableInteractionMenus, OnEnableInteractionMenus) \
    X(Delegate_OnModifyJournalPage, OnJournalPageAdd) \
    X(Delegate_OnModifyJournalPage, OnJournalPageRemove) \
    X(Delegate_OnRequestMenuElementHotspotLabel, OnRequestMenuElementHotspotLabel) \
    X(Delegate_OnChangeCursorMode, OnChangeCursorMode) \
    X(Delegate_OnSetHardwareCursor, OnSetHardwareCursor) \
    /* Saving, loading, importing, profiles */ \
    X(Delegate_SaveID, OnBeforeSaving) \
    X(Delegate_SaveFile, OnFinishSaving) \
    X(Delegate_SaveID, OnFailSaving) \
    X(Delegate_SaveFile, OnBeforeLoading) \
    X(Delegate_Generic, OnFinishLoading) \
    X(Delegate_SaveID, OnFailLoading) \
    X(Delegate_Generic, OnBeforeImporting) \
    X(Delegate_Generic, OnFinishImporting) \
    X(Delegate_Generic, OnFailImporting) \
    X(Delegate_OnSwitchProfile, OnSwitchProfile) \
    /* Restart and players */ \
    X(Delegate_Generic, OnRestartGame) \
    X(Delegate_Player, OnSetPlayer) \
    X(Delegate_Player, OnPlayerSpawn) \
    X(Delegate_Player, OnPlayerRemove) \
    X(Delegate_Player, OnPlayerJump) \
    /* Characters */ \
    X(Delegate_OnCharacterTimeline, OnCharacterEnterTimeline) \
    X(Delegate_OnCharacterTimeline, OnCharacterExitTimeline) \
    X(Delegate_OnCharacterEndPath, OnCharacterEndPath) \
    X(Delegate_OnCharacterSetPath, OnCharacterSetPath) \
    X(Delegate_OnCharacterReachNode, OnCharacterReachNode) \
    X(Delegate_SetHeadTurnTarget, OnSetHeadTurnTarget) \
    X(Delegate_ClearHeadTurnTarget, OnClearHeadTurnTarget) \
    X(Delegate_OnOccupyPlayerStart, OnOccupyPlayerStart) \
    X(Delegate_OnPointAndClick, OnPointAndClick) \
    X(Delegate_OnSetLookDirection, OnSetLookDirection) \
    X(Delegate_PlayFootstepSound, OnPlayFootstepSound) \
    /* Inventory, containers, crafting */ \
    X(Delegate_ChangeInventory, OnInventoryAdd) \
    X(Delegate_ChangeInventory, OnInventoryRemove) \
    X(Delegate_Container, OnContainerAdd) \
    X(Delegate_Container, OnContainerRemove) \
    X(Delegate_ChangeInventory_Alt, OnInventoryAdd_Alt) \
    X(Delegate_ChangeInventory_Alt, OnInventoryRemove_Alt) \
    X(Delegate_Inventory, OnInventorySelect) \
    X(Delegate_Inventory, OnInventoryDeselect) \
    X(Delegate_Inventory_Alt, OnInventorySelect_Alt) \
    X(Delegate_Inventory_Alt, OnInventoryDeselect_Alt) \
    X(Delegate_ChangeInventory, OnInventoryInteract) \
    X(Delegate_InteractInventory_Alt, OnInventoryInteract_Alt) \
    X(Delegate_CombineInventory, OnInventoryCombine) \
    X(Delegate_CombineInventory_Alt, OnInventoryCombine_Alt) \
    X(Delegate_Container, OnContainerRemoveFail) \
    X(Delegate_Crafting, OnCraftingSucceed) \
    X(Delegate_InventoryHighlight, OnInventoryHighlight) \
    X(Delegate_InventoryHighlight_Alt, OnInventoryHighlight_Alt) \
    /* Moveables and cameras */ \
    X(Delegate_OnMoveable, OnGrabMoveable) \
    X(Delegate_OnMoveable, OnDropMoveable) \
    X(Delegate_OnDraggableSnap, OnDraggableSnap) \
    X(Delegate_OnSwitchCamera, OnSwitchCamera) \
    X(Delegate_OnShakeCamera, OnShakeCamera) \
    X(Delegate_Generic, OnUpdatePlayableScreenArea) \
    /* Options */ \
    X(Delegate_OnChangeLanguage, OnChangeLanguage) \
    X(Delegate_OnChangeLanguage, OnChangeVoiceLanguage) \
    X(Delegate_OnChangeVolume, OnChangeVolume) \
    X(Delegate_OnChangeSubtitles, OnChangeSubtitles) \
    /* Scenes */ \
    X(Delegate_NoParameters, OnBeforeChangeScene) \
    X(Delegate_AfterSceneChange, OnAfterChangeScene) \
    X(Delegate_NoParameters, OnStartScene) \
    X(Delegate_OnCompleteScenePreload, OnCompleteScenePreload) \
    X(Delegate_OnCompleteScenePreload, OnAwaitSceneActivation) \
    X(Delegate_Scene, OnAddSubScene) \
    X(Delegate_NoParameters, OnInitialiseScene) \
    /* Framework switch and logging */ \
    X(Delegate_NoParameters, OnManuallyTurnVelaOn) \
    X(Delegate_NoParameters, OnManuallyTurnVelaOff) \
    X(Delegate_OnDebugLog, OnDebugLog) \
    /* Documents and objectives */ \
    X(Delegate_HandleDocument, OnOpenDocument) \
    X(Delegate_HandleDocument, OnCloseDocument) \
    X(Delegate_HandleObjective, OnObjectiveUpdate) \
    X(Delegate_HandleObjective, OnObjectiveSelect) \
    /* Music, ambience and sounds */ \
    X(Delegate_OnPlaySoundtrack, OnPlayMusic) \
    X(Delegate_OnPlaySoundtrack, OnPlayAmbience) \
    X(Delegate_OnStopSoundtrack, OnStopMusic) \
    X(Delegate_OnStopSoundtrack, OnStopAmbience) \
    X(Delegate_OnHandleSound, OnPlaySound) \
    X(Delegate_OnHandleSound, OnStopSound) \
    /* Action lists */ \
    X(Delegate_OnBeginActionList, OnBeginActionList) \
    X(Delegate_OnEndActionList, OnEndActionList) \
    X(Delegate_OnPauseActionList, OnPauseActionList) \
    X(Delegate_OnPauseActionList, OnResumeActionList) \
    X(Delegate_Generic, OnSkipCutscene) \
    /* Quick-time events */ \
    X(Delegate_OnQTEBegin, OnQTEBegin) \
    X(Delegate_OnQTEWinLose, OnQTEWin) \
    X(Delegate_OnQTEWinLose, OnQTELose)
// clang-format on
