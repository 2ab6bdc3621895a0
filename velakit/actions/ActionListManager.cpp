#include "velakit/actions/ActionListManager.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/actions/RuntimeActionList.h"
#include "velakit/characters/Player.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/variables/GlobalVariables.h"
#include "velakit/variables/LocalVariables.h"

namespace Vela {
namespace {

using Records = std::vector<std::shared_ptr<ActiveList>>;

const Records* AssetRecords() {
    const ActionListAssetManager* assets = KickStarter::actionListAssetManager();
    return assets != nullptr ? &assets->ActiveLists() : nullptr;
}

bool Holds(const ActionList& list, const Action* action) {
    for (const std::shared_ptr<Action>& a : list.GetActions()) {
        if (a.get() == action) {
            return true;
        }
    }
    return false;
}

}  // namespace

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

void ActionListManager::RemoveRecord(Records& records, size_t index) {
    records[index]->inRegistry = false;
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(index));
}

// Registering ---------------------------------------------------------------------------------

void ActionListManager::AddToList(ActionList* list, bool addToSkipQueue, int32_t startIndex) {
    if (list == nullptr) {
        return;
    }
    for (size_t r = 0; r < activeLists_.size(); ++r) {
        if (activeLists_[r]->IsFor(list)) {
            RemoveRecord(activeLists_, r--);
        }
    }
    auto record =
        std::make_shared<ActiveList>(list, CanAddToSkipQueue(list, addToSkipQueue), startIndex);
    record->inRegistry = true;
    list->registryRecord = record;
    activeLists_.push_back(std::move(record));
}

void ActionListManager::AddToList(std::shared_ptr<ActiveList> record) {
    if (!record) {
        return;
    }
    record->inRegistry = true;
    if (ActionList* list = record->actionList.Get()) {
        list->registryRecord = record;
    }
    activeLists_.push_back(std::move(record));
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
    // The record the list was last registered with answers at once in the common case.
    if (const ActiveList* own = list->registryRecord.get();
        own != nullptr && own->inRegistry && own->IsFor(list) && own->IsRunning()) {
        return true;
    }
    for (const std::shared_ptr<ActiveList>& record : activeLists_) {
        if (record->IsFor(list) && record->IsRunning()) {
            return true;
        }
    }
    return false;
}

bool ActionListManager::IsListRegistered(const ActionList* list) const {
    if (list == nullptr) {
        return false;
    }
    if (const auto* instance = list->AsRuntimeList()) {
        const ActionListAssetManager* assets = KickStarter::actionListAssetManager();
        return assets != nullptr && assets->IsListRegistered(instance);
    }
    for (const std::shared_ptr<ActiveList>& record : activeLists_) {
        if (record->IsFor(list)) {
            return true;
        }
    }
    return false;
}

bool ActionListManager::CanResetSkipVars(const ActionList* list) const {
    if (list == nullptr) {
        return true;
    }
    if (const auto* instance = list->AsRuntimeList()) {
        const ActionListAssetManager* assets = KickStarter::actionListAssetManager();
        return assets == nullptr || assets->CanResetSkipVars(instance);
    }
    for (const std::shared_ptr<ActiveList>& record : activeLists_) {
        if (record->IsFor(list)) {
            return record->CanResetSkipVars();
        }
    }
    return true;
}

bool ActionListManager::HasSkipQueue() const {
    for (const std::shared_ptr<ActiveList>& record : activeLists_) {
        if (record->IsRunning() && record->inSkipQueue) {
            return true;
        }
    }
    if (const Records* assets = AssetRecords()) {
        for (const std::shared_ptr<ActiveList>& record : *assets) {
            if (record->IsRunning() && record->inSkipQueue) {
                return true;
            }
        }
    }
    return false;
}

bool ActionListManager::IsGameplayBlocked(const Action* actionToIgnore, bool showSaveDebug) const {
    for (const std::shared_ptr<ActiveList>& record : activeLists_) {
        if (!record->IsRunning()) {
            continue;
        }
        const ActionList& list = *record->actionList.Get();
        if (list.actionListType == ActionListType::PauseGameplay &&
            (actionToIgnore == nullptr || !Holds(list, actionToIgnore))) {
            if (showSaveDebug) {
                VelaDebug::LogWarning("Cannot save at this time - the ActionList '" +
                                          list.ListName() + "' is blocking gameplay.",
                                      record->actionList.Get());
            }
            return true;
        }
    }
    if (const Records* assets = AssetRecords()) {
        for (const std::shared_ptr<ActiveList>& record : *assets) {
            if (!record->IsRunning()) {
                continue;
            }
            const ActionList& list = *record->actionList.Get();
            if (list.actionListType == ActionListType::PauseGameplay &&
                (actionToIgnore == nullptr || !Holds(list, actionToIgnore))) {
                if (showSaveDebug) {
                    const ActionListAsset* asset = record->actionListAsset.Get();
                    VelaDebug::LogWarning("Cannot save at this time - the ActionListAsset '" +
                                              (asset != nullptr ? asset->name : list.ListName()) +
                                              "' is blocking gameplay.",
                                          record->actionList.Get());
                }
                return true;
            }
        }
    }
    return false;
}

bool ActionListManager::IsGameplayBlockedAndUnfrozen() const {
    for (const std::shared_ptr<ActiveList>& record : activeLists_) {
        if (record->IsRunning() && record->CanUnfreezePauseMenus()) {
            return true;
        }
    }
    if (const Records* assets = AssetRecords()) {
        for (const std::shared_ptr<ActiveList>& record : *assets) {
            if (record->IsRunning() && record->CanUnfreezePauseMenus()) {
                return true;
            }
        }
    }
    return false;
}

bool ActionListManager::IsInSkippableCutscene() const {
    if (!IsGameplayBlocked(nullptr, false)) {
        return false;
    }
    if (HasSkipQueue()) {
        return true;
    }
    for (const std::shared_ptr<ActiveList>& record : activeLists_) {
        if (record->IsRunning() && record->actionList->IsSkippable()) {
            return true;
        }
    }
    if (const Records* assets = AssetRecords()) {
        for (const std::shared_ptr<ActiveList>& record : *assets) {
            const ActionListAsset* asset = record->actionListAsset.Get();
            if (record->IsRunning() && asset != nullptr && asset->IsSkippable()) {
                return true;
            }
        }
    }
    return false;
}

// Ending ----------------------------------------------------------------------------------------

void ActionListManager::EndList(const ActionList* list) {
    for (const std::shared_ptr<ActiveList>& record : activeLists_) {
        if (record->IsFor(list)) {
            const std::shared_ptr<ActiveList> held = record;
            EndList(held);
            return;
        }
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
    for (const std::shared_ptr<ActiveList>& record : activeLists_) {
        record->inSkipQueue = false;
    }
    if (const Records* assets = AssetRecords()) {
        for (const std::shared_ptr<ActiveList>& record : *assets) {
            record->inSkipQueue = false;
        }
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
    for (size_t r = 0; r < activeLists_.size(); ++r) {
        if (activeLists_[r]->IsNecessary()) {
            continue;
        }
        const ActionList* list = activeLists_[r]->actionList.Get();
        if (!autosaveDue && !saveAfterCutscene && list != nullptr && list->autosaveAfter) {
            autosaveDue = true;
        }
        RemoveRecord(activeLists_, r--);
    }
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
        // The scene settings' list for a variable change is started here once scene settings
        // carry it.
        playCutsceneOnVarChange = false;
    }
}

// The player's skip -----------------------------------------------------------------------------

void ActionListManager::EndCutscene() {
    if (!IsInSkippableCutscene()) {
        return;
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnSkipCutscene();
    }
    RestoreQueuePlayer();

    resetGroup_.clear();
    skipGroup_.clear();
    auto sort = [this](const Records& records) {
        for (const std::shared_ptr<ActiveList>& record : records) {
            const ActionList* list = record->actionList.Get();
            if (!record->inSkipQueue && list != nullptr && list->IsSkippable()) {
                resetGroup_.push_back(record);
            } else {
                skipGroup_.push_back(record);
            }
        }
    };
    sort(activeLists_);
    if (const Records* assets = AssetRecords()) {
        sort(*assets);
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
    for (size_t r = 0; r < activeLists_.size(); ++r) {
        const std::shared_ptr<ActiveList> record = activeLists_[r];
        record->Reset(true);
    }
    if (ActionListAssetManager* assets = KickStarter::actionListAssetManager()) {
        const Records& records = assets->ActiveLists();
        for (size_t r = 0; r < records.size(); ++r) {
            const std::shared_ptr<ActiveList> record = records[r];
            record->Reset(true);
        }
    }
}

void ActionListManager::KillAll() {
    if (ActionListManager* manager = KickStarter::actionListManager()) {
        manager->KillAllLists();
    }
}

void ActionListManager::KillAllFromScene(int32_t sceneIndex) {
    for (size_t r = 0; r < activeLists_.size(); ++r) {
        const std::shared_ptr<ActiveList> record = activeLists_[r];
        const ActionList* list = record->actionList.Get();
        if (list == nullptr || record->actionListAsset) {
            continue;
        }
        const Engine::Scene* scene = list->Owner().GetScene();
        if (scene != nullptr && scene->BuildIndex() == sceneIndex) {
            record->Reset(true);
        }
    }
}

void ActionListManager::AssignResumeIndices(const ActionList* list,
                                            const std::vector<int32_t>& indices) {
    for (const std::shared_ptr<ActiveList>& record : activeLists_) {
        if (record->IsFor(list)) {
            record->SetResumeIndices(indices);
            return;
        }
    }
}

void ActionListManager::Resume(ActionList* list, bool rerunPausedActions) {
    if (list == nullptr || IsListRunning(list)) {
        return;
    }
    for (const std::shared_ptr<ActiveList>& record : activeLists_) {
        if (record->IsFor(list)) {
            const std::shared_ptr<ActiveList> held = record;
            held->Resume(nullptr, rerunPausedActions);
            return;
        }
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
    for (size_t r = 0; r < activeLists_.size(); ++r) {
        if (r > 0) {
            text += '|';
        }
        text += activeLists_[r]->GetSaveData(subScene);
    }
    return text;
}

void ActionListManager::LoadData(const std::string& text, const Engine::Scene* subScene) {
    playCutsceneOnVarChange = false;
    saveAfterCutscene = false;
    if (subScene == nullptr) {
        while (!activeLists_.empty()) {
            RemoveRecord(activeLists_, activeLists_.size() - 1);
        }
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
    return StatusLines(activeLists_, "ActionLists running:");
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
