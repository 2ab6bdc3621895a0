#include "velakit/actions/ActionListManager.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/actions/RuntimeActionList.h"
#include "velakit/audio/Sound.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/characters/Player.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/scenes/SceneSettings.h"
#include "velakit/variables/GlobalVariables.h"
#include "velakit/variables/LocalVariables.h"

namespace Vela {

ActiveListRecords* ActionListManager::AssetRecords() const {
    // Asked on every read of the game state: the hub is asked again only when its caches change.
    ActionListAssetManager* assets = assets_.Get();
    if (assets == nullptr || assetsVersion_ != KickStarter::CacheVersion()) {
        assets = KickStarter::actionListAssetManager();
        assets_ = assets;
        assetsVersion_ = KickStarter::CacheVersion();
    }
    return assets != nullptr ? &assets->Records() : nullptr;
}

void ActionListManager::OnEnable() {
    endActionList_ = EventManager::OnEndActionList.Add(
        [this](ActionList*, ActionListAsset*, bool) { OnEndActionList(); });
    enterGameState_ =
        EventManager::OnEnterGameState.Add([this](GameState state) { OnEnterGameState(state); });
    turnOff_ = EventManager::OnManuallyTurnVelaOff.Add([this] { KillAllLists(); });
}

void ActionListManager::OnDisable() {
    endActionList_.Reset();
    enterGameState_.Reset();
    turnOff_.Reset();
}

// Registering ---------------------------------------------------------------------------------

void ActionListManager::AddToList(ActionList* list, bool addToSkipQueue, int32_t startIndex) {
    if (list == nullptr) {
        return;
    }
    while (ActiveList* old = records_.FirstFor(list)) {
        records_.Remove(*old);
    }
    records_.Add(
        std::make_shared<ActiveList>(list, CanAddToSkipQueue(list, addToSkipQueue), startIndex));
}

void ActionListManager::AddToList(std::shared_ptr<ActiveList> record) {
    records_.Add(std::move(record));
}

bool ActionListManager::CanAddToSkipQueue(const ActionList* list, bool originalValue) {
    if (list == nullptr || !list->IsSkippable()) {
        return false;
    }
    if (HasSkipQueue()) {
        return originalValue;
    }
    if (const Player* player = KickStarter::player()) {
        playerIDOnStartQueue = player->ID;
        noPlayerOnStartQueue = false;
    } else {
        noPlayerOnStartQueue = true;
    }
    return true;
}

// Queries ---------------------------------------------------------------------------------------

bool ActionListManager::IsListRunning(const ActionList* list) const {
    if (list == nullptr) {
        return false;
    }
    if (const auto* instance = list->AsRuntimeList()) {
        const ActionListAssetManager* assets = KickStarter::actionListAssetManager();
        return assets != nullptr && assets->IsListRunning(instance);
    }
    return records_.AnyRunningFor(list);
}

bool ActionListManager::IsListRegistered(const ActionList* list) const {
    if (list == nullptr) {
        return false;
    }
    if (const auto* instance = list->AsRuntimeList()) {
        const ActionListAssetManager* assets = KickStarter::actionListAssetManager();
        return assets != nullptr && assets->IsListRegistered(instance);
    }
    return records_.FirstFor(list) != nullptr;
}

bool ActionListManager::CanResetSkipVars(const ActionList* list) const {
    if (list == nullptr) {
        return true;
    }
    if (const auto* instance = list->AsRuntimeList()) {
        const ActionListAssetManager* assets = KickStarter::actionListAssetManager();
        return assets == nullptr || assets->CanResetSkipVars(instance);
    }
    const ActiveList* record = records_.FirstFor(list);
    return record == nullptr || record->CanResetSkipVars();
}

bool ActionListManager::HasSkipQueue() const {
    if (records_.AnyQueuedRunning()) {
        return true;
    }
    const ActiveListRecords* assets = AssetRecords();
    return assets != nullptr && assets->AnyQueuedRunning();
}

bool ActionListManager::FindGameplayBlocked(const Action* actionToIgnore,
                                            bool showSaveDebug) const {
    const ActiveListRecords* assets = AssetRecords();
    if (showSaveDebug) {
        return ReportBlocking(actionToIgnore, assets);
    }
    return records_.AnyBlocking(actionToIgnore) ||
           (assets != nullptr && assets->AnyBlocking(actionToIgnore));
}

bool ActionListManager::ReportBlocking(const Action* actionToIgnore,
                                       const ActiveListRecords* assets) const {
    // In order, scene records first: the warning names the first list that blocks.
    auto blocks = [actionToIgnore](const ActiveList& record) {
        if (!record.IsRunning()) {
            return false;
        }
        const ActionList& list = *record.actionList.Get();
        return list.actionListType == ActionListType::PauseGameplay &&
               (actionToIgnore == nullptr || !list.Holds(actionToIgnore));
    };
    if (const ActiveList* record = records_.Find(blocks)) {
        VelaDebug::LogWarning("Cannot save at this time - the ActionList '" +
                                  record->actionList->ListName() + "' is blocking gameplay.",
                              record->actionList.Get());
        return true;
    }
    if (const ActiveList* record = assets != nullptr ? assets->Find(blocks) : nullptr) {
        const ActionListAsset* asset = record->actionListAsset.Get();
        VelaDebug::LogWarning(
            "Cannot save at this time - the ActionListAsset '" +
                (asset != nullptr ? asset->name : record->actionList->ListName()) +
                "' is blocking gameplay.",
            record->actionList.Get());
        return true;
    }
    return false;
}

bool ActionListManager::IsGameplayBlockedAndUnfrozen() const {
    if (records_.AnyUnfreezing()) {
        return true;
    }
    const ActiveListRecords* assets = AssetRecords();
    return assets != nullptr && assets->AnyUnfreezing();
}

bool ActionListManager::IsInSkippableCutscene() const {
    if (!IsGameplayBlocked(nullptr, false)) {
        return false;
    }
    if (HasSkipQueue()) {
        return true;
    }
    if (records_.Find([](const ActiveList& record) {
            return record.IsRunning() && record.actionList->IsSkippable();
        }) != nullptr) {
        return true;
    }
    const ActiveListRecords* assets = AssetRecords();
    return assets != nullptr && assets->Find([](const ActiveList& record) {
        const ActionListAsset* asset = record.actionListAsset.Get();
        return record.IsRunning() && asset != nullptr && asset->IsSkippable();
    }) != nullptr;
}

// Ending ----------------------------------------------------------------------------------------

void ActionListManager::EndList(const ActionList* list) {
    if (ActiveList* record = records_.FirstFor(list)) {
        EndList(record->shared_from_this());
    }
}

void ActionListManager::EndList(const std::shared_ptr<ActiveList>& record) {
    if (record) {
        // A record names a conversation to start here once conversations exist.
        record->Reset(false);
    }
}

void ActionListManager::OnEndActionList() {
    if (!IsGameplayBlocked(nullptr, false)) {
        ResetSkipVars(false);
    }
    PurgeLists();
}

void ActionListManager::ResetSkipVars(bool ignoreBlockCheck) {
    if (!ignoreBlockCheck && IsGameplayBlocked(nullptr, false)) {
        return;
    }
    ignoreNextConversationSkip = false;
    records_.LeaveSkipQueue();
    if (ActiveListRecords* assets = AssetRecords()) {
        assets->LeaveSkipQueue();
    }
    GlobalVariables::BackupAll();
    LocalVariables::BackupAllValues();
}

void ActionListManager::PurgeLists() {
    if (PurgeRecords()) {
        AutosaveWhenFree();
    }
}

bool ActionListManager::PurgeRecords() {
    bool autosaveDue = false;
    records_.Purge([&](const ActiveList& record) {
        const ActionList* list = record.actionList.Get();
        if (!autosaveDue && !saveAfterCutscene && list != nullptr && list->autosaveAfter) {
            autosaveDue = true;
        }
    });
    if (ActionListAssetManager* assets = KickStarter::actionListAssetManager()) {
        assets->PurgeLists();
    }
    return autosaveDue;
}

void ActionListManager::AutosaveWhenFree() {
    if (IsGameplayBlocked(nullptr, false)) {
        saveAfterCutscene = true;
    } else {
        Autosave();
    }
}

Engine::Routine ActionListManager::AutosaveAfterSaving() {
    co_await Engine::NextFrame();
    AutosaveWhenFree();
}

void ActionListManager::Autosave() {
    if (autosave) {
        autosave();
    }
}

void ActionListManager::OnEnterGameState(GameState state) {
    if (state == GameState::Normal && saveAfterCutscene) {
        saveAfterCutscene = false;
        Autosave();
    }
    if (playCutsceneOnVarChange &&
        (state == GameState::Normal || state == GameState::DialogOptions)) {
        playCutsceneOnVarChange = false;
        if (SceneSettings* settings = KickStarter::sceneSettings()) {
            settings->PlayVarChangeCutscene();
        }
    }
}

// The player's skip -----------------------------------------------------------------------------

void ActionListManager::EndCutscene() {
    if (!IsInSkippableCutscene()) {
        return;
    }
    if (const SettingsManager* settings = KickStarter::settingsManager();
        settings != nullptr && settings->blackOutWhenSkipping) {
        if (MainCamera* camera = KickStarter::mainCamera()) {
            // Covers the jump to where the skipped lists leave the scene.
            camera->ForceOverlayForFrames(4);
        }
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnSkipCutscene();
    }
    Sound::StopSoundsForSkip();
    RestoreQueuePlayer();

    resetGroup_.clear();
    skipGroup_.clear();
    auto sort = [this](const std::shared_ptr<ActiveList>& record) {
        const ActionList* list = record->actionList.Get();
        if (!record->inSkipQueue && list != nullptr && list->IsSkippable()) {
            resetGroup_.push_back(record);
        } else {
            skipGroup_.push_back(record);
        }
    };
    records_.ForEach(sort);
    if (ActiveListRecords* assets = AssetRecords()) {
        assets->ForEach(sort);
    }
    for (const std::shared_ptr<ActiveList>& record : resetGroup_) {
        record->Reset(true);
    }
    for (const std::shared_ptr<ActiveList>& record : skipGroup_) {
        record->Skip();
    }
    resetGroup_.clear();
    skipGroup_.clear();
}

void ActionListManager::RestoreQueuePlayer() {
    const SettingsManager* settings = KickStarter::settingsManager();
    if (settings == nullptr || settings->playerSwitching != PlayerSwitching::Allow ||
        noPlayerOnStartQueue || playerIDOnStartQueue < 0) {
        return;
    }
    Player* current = KickStarter::player();
    if (current != nullptr && current->ID == playerIDOnStartQueue) {
        return;
    }
    if (settings->GetPlayerTemplate(playerIDOnStartQueue) == nullptr) {
        return;
    }
    std::vector<Player*> players;
    Engine::SceneWorld::Get().FindAll(players, true);
    for (Player* player : players) {
        if (player->ID == playerIDOnStartQueue) {
            if (current != nullptr) {
                current->Halt(false);
            }
            KickStarter::SetPlayer(player);
            return;
        }
    }
}

// Killing, pausing and resuming ---------------------------------------------------------------

void ActionListManager::KillAllLists() {
    auto reset = [](const std::shared_ptr<ActiveList>& record) { record->Reset(true); };
    records_.ForEach(reset);
    if (ActiveListRecords* assets = AssetRecords()) {
        assets->ForEach(reset);
    }
}

void ActionListManager::KillAll() {
    if (ActionListManager* manager = KickStarter::actionListManager()) {
        manager->KillAllLists();
    }
}

void ActionListManager::KillAllFromScene(int32_t sceneIndex) {
    records_.ForEach([sceneIndex](const std::shared_ptr<ActiveList>& record) {
        const ActionList* list = record->actionList.Get();
        if (list == nullptr || record->actionListAsset) {
            return;
        }
        const Engine::Scene* scene = list->Owner().GetScene();
        if (scene != nullptr && scene->BuildIndex() == sceneIndex) {
            record->Reset(true);
        }
    });
}

void ActionListManager::AssignResumeIndices(const ActionList* list,
                                            const std::vector<int32_t>& indices) {
    if (ActiveList* record = records_.FirstFor(list)) {
        record->SetResumeIndices(indices);
    }
}

void ActionListManager::Resume(ActionList* list, bool rerunPausedActions) {
    if (list == nullptr || IsListRunning(list)) {
        return;
    }
    if (ActiveList* record = records_.FirstFor(list)) {
        record->shared_from_this()->Resume(nullptr, rerunPausedActions);
        return;
    }
    list->Interact();
}

// Save text -------------------------------------------------------------------------------------

std::string ActionListManager::GetSaveData(const Engine::Scene* subScene) {
    // This text is gathered by a save: an autosave that the purge finds due waits for the next
    // frame, so that a save never starts inside another one.
    if (PurgeRecords()) {
        StartRoutine(AutosaveAfterSaving(), "AutosaveAfterSaving");
    }
    std::string text;
    const std::vector<std::shared_ptr<ActiveList>>& records = records_.View();
    for (size_t r = 0; r < records.size(); ++r) {
        if (r > 0) {
            text += '|';
        }
        text += records[r]->GetSaveData(subScene);
    }
    return text;
}

void ActionListManager::LoadData(const std::string& text, const Engine::Scene* subScene) {
    playCutsceneOnVarChange = false;
    saveAfterCutscene = false;
    if (subScene == nullptr) {
        records_.Clear();
    }
    LoadRecords(text, subScene);
}

void ActionListManager::LoadRecords(const std::string& text, const Engine::Scene* subScene) {
    if (text.empty()) {
        return;
    }
    size_t start = 0;
    while (start <= text.size()) {
        const size_t bar = text.find('|', start);
        const size_t end = bar == std::string::npos ? text.size() : bar;
        auto record = std::make_shared<ActiveList>();
        record->LoadData(text.substr(start, end - start), subScene);
        if (bar == std::string::npos) {
            break;
        }
        start = bar + 1;
    }
}

std::vector<std::string> ActionListManager::DrawStatus() const {
    return StatusLines(records_.View(), "ActionLists running:");
}

std::vector<std::string> ActionListManager::StatusLines(
    const std::vector<std::shared_ptr<ActiveList>>& records, const char* heading) {
    std::vector<std::string> lines;
    for (const std::shared_ptr<ActiveList>& record : records) {
        if (record->IsRunning()) {
            lines.emplace_back(heading);
            break;
        }
    }
    if (!lines.empty()) {
        for (const std::shared_ptr<ActiveList>& record : records) {
            lines.push_back(record->ShowGUI());
        }
    }
    return lines;
}

}  // namespace Vela
