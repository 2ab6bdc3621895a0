#include "velakit/actions/ActionListAssetManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/actions/RuntimeActionList.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/VelaDebug.h"

namespace Vela {
namespace {

bool Holds(const ActionList* list, const Action* action) {
    if (list == nullptr) {
        return false;
    }
    for (const std::shared_ptr<Action>& a : list->GetActions()) {
        if (a.get() == action) {
            return true;
        }
    }
    return false;
}

std::string InstanceName(const ActionListAsset& asset, int32_t runningInstances) {
    return runningInstances >= 1 ? asset.name + " " + std::to_string(runningInstances) : asset.name;
}

}  // namespace

void ActionListAssetManager::AddToList(RuntimeActionList* runtimeList, ActionListAsset* asset,
                                       bool addToSkipQueue, int32_t startIndex,
                                       bool removeMultipleInstances) {
    if (runtimeList == nullptr) {
        return;
    }
    const bool replaceOthers =
        asset != nullptr && (!asset->canRunMultipleInstances || removeMultipleInstances);
    for (size_t r = 0; r < activeLists_.size(); ++r) {
        const std::shared_ptr<ActiveList> record = activeLists_[r];
        // The instance's own earlier record just goes: resetting it would destroy the very
        // instance being registered (a resumed or restarted run).
        const bool own = record->IsFor(runtimeList);
        if (own || (replaceOthers && record->IsFor(asset))) {
            ActionListManager::RemoveRecord(activeLists_, r--);
            if (!own) {
                record->Reset(false);
            }
        }
    }
    ActionListManager* lists = KickStarter::actionListManager();
    const bool queued = lists != nullptr && lists->CanAddToSkipQueue(runtimeList, addToSkipQueue);
    auto record = std::make_shared<ActiveList>(runtimeList, queued, startIndex);
    record->inRegistry = true;
    runtimeList->registryRecord = record;
    activeLists_.push_back(std::move(record));
}

void ActionListAssetManager::AddToList(std::shared_ptr<ActiveList> record) {
    if (!record) {
        return;
    }
    record->inRegistry = true;
    activeLists_.push_back(std::move(record));
}

bool ActionListAssetManager::IsListRunning(const ActionListAsset* asset) const {
    for (const std::shared_ptr<ActiveList>& record : activeLists_) {
        if (record->IsFor(asset) && record->IsRunning()) {
            return true;
        }
    }
    return false;
}

bool ActionListAssetManager::IsListRunning(const RuntimeActionList* runtimeList) const {
    if (runtimeList == nullptr) {
        return false;
    }
    if (const ActiveList* own = runtimeList->registryRecord.get();
        own != nullptr && own->inRegistry && own->IsFor(runtimeList) && own->IsRunning()) {
        return true;
    }
    for (const std::shared_ptr<ActiveList>& record : activeLists_) {
        if (record->IsFor(runtimeList) && record->IsRunning()) {
            return true;
        }
    }
    return false;
}

bool ActionListAssetManager::IsListRegistered(const RuntimeActionList* runtimeList) const {
    for (const std::shared_ptr<ActiveList>& record : activeLists_) {
        if (record->IsFor(runtimeList)) {
            return true;
        }
    }
    return false;
}

bool ActionListAssetManager::CanResetSkipVars(const RuntimeActionList* runtimeList) const {
    const ActionListAsset* asset = runtimeList->assetSource.Get();
    for (const std::shared_ptr<ActiveList>& record : activeLists_) {
        if (record->IsFor(runtimeList) || record->IsFor(asset)) {
            return record->CanResetSkipVars();
        }
    }
    return true;
}

int32_t ActionListAssetManager::GetNumInstances(const ActionListAsset* asset) const {
    int32_t count = 0;
    for (const std::shared_ptr<ActiveList>& record : activeLists_) {
        if (record->IsFor(asset) && record->IsRunning()) {
            ++count;
        }
    }
    return count;
}

int32_t ActionListAssetManager::EndAssetList(const ActionListAsset* asset, const Action* action,
                                             bool forceEndAll) {
    if (asset == nullptr) {
        return 0;
    }
    // The runs to end (running or paused) are taken first, so each is ended once: ending one
    // may add or remove records, and a record that stays (it waits in the skip queue) is not met
    // again, nor is one that has nothing left to end.
    std::vector<std::shared_ptr<ActiveList>> toEnd;
    for (const std::shared_ptr<ActiveList>& record : activeLists_) {
        const bool endable = record->IsRunning() || !record->resumeIndices.empty();
        if (endable && record->IsFor(asset) &&
            (action == nullptr || !Holds(record->actionList.Get(), action))) {
            toEnd.push_back(record);
        }
    }
    const bool endOne = asset->canRunMultipleInstances && !forceEndAll;
    ActionListManager* lists = KickStarter::actionListManager();
    int32_t count = 0;
    for (const std::shared_ptr<ActiveList>& record : toEnd) {
        if (!record->inRegistry) {
            continue;  // ending an earlier one took it away
        }
        record->ClearNecessity();
        if (lists != nullptr) {
            lists->EndList(record);
        } else {
            record->Reset(false);
        }
        ++count;
        if (record->IsNecessary()) {
            VelaDebug::LogWarning(
                "Ended asset " + asset->name + ", but ActiveList data is retained.",
                const_cast<ActionListAsset*>(asset));
        } else {
            RemoveRecord(*record);
        }
        if (endOne) {
            break;
        }
    }
    return count;
}

void ActionListAssetManager::RemoveRecord(const ActiveList& record) {
    for (size_t r = 0; r < activeLists_.size(); ++r) {
        if (activeLists_[r].get() == &record) {
            ActionListManager::RemoveRecord(activeLists_, r);
            return;
        }
    }
}

void ActionListAssetManager::EndAssetList(const RuntimeActionList* runtimeList) {
    for (const std::shared_ptr<ActiveList>& record : activeLists_) {
        if (record->IsFor(runtimeList)) {
            const std::shared_ptr<ActiveList> held = record;
            if (ActionListManager* lists = KickStarter::actionListManager()) {
                lists->EndList(held);
            } else {
                held->Reset(false);
            }
            return;
        }
    }
}

void ActionListAssetManager::DestroyAssetList(const ActionListAsset* asset) {
    for (size_t r = 0; r < activeLists_.size(); ++r) {
        const std::shared_ptr<ActiveList> record = activeLists_[r];
        if (record->IsFor(asset)) {
            record->Reset(true);
        }
    }
}

void ActionListAssetManager::AssignResumeIndices(const RuntimeActionList* runtimeList,
                                                 const std::vector<int32_t>& indices) {
    for (const std::shared_ptr<ActiveList>& record : activeLists_) {
        if (record->IsFor(runtimeList)) {
            record->SetResumeIndices(indices);
            return;
        }
    }
}

std::vector<RuntimeActionList*> ActionListAssetManager::Pause(const ActionListAsset* asset) {
    std::vector<RuntimeActionList*> paused;
    scratch_.assign(activeLists_.begin(), activeLists_.end());
    for (const std::shared_ptr<ActiveList>& record : scratch_) {
        if (!record->IsFor(asset)) {
            continue;
        }
        if (auto* instance = dynamic_cast<RuntimeActionList*>(record->actionList.Get())) {
            instance->Pause();
            paused.push_back(instance);
            record->UpdateParameterData();
        }
    }
    scratch_.clear();
    return paused;
}

void ActionListAssetManager::Resume(ActionListAsset* asset, bool rerunPausedActions) {
    if (asset == nullptr) {
        return;
    }
    if (IsListRunning(asset) && !asset->canRunMultipleInstances) {
        return;
    }
    // The records to resume are taken first: resuming registers new ones. A running instance
    // has nothing to resume; giving its record a new instance would orphan the running one.
    std::vector<std::shared_ptr<ActiveList>> toResume;
    for (const std::shared_ptr<ActiveList>& record : activeLists_) {
        if (record->IsFor(asset) && !record->IsRunning()) {
            toResume.push_back(record);
        }
    }
    for (const std::shared_ptr<ActiveList>& record : toResume) {
        Engine::SceneObject* object =
            Engine::SceneWorld::Get().CreateObject(InstanceName(*asset, GetNumInstances(asset)));
        auto* instance = object->AddComponent<RuntimeActionList>();
        instance->DownloadActions(asset, record->startIndex, false, record->inSkipQueue, true);
        record->Resume(instance, rerunPausedActions);
        if (!asset->canRunMultipleInstances) {
            break;
        }
    }
    if (toResume.empty()) {
        VelaDebug::LogWarning(
            "No resume data found for '" + asset->name + "' - running from start.", asset);
        AdvGame::RunActionListAsset(asset, -1, 0);
    }
}

void ActionListAssetManager::PurgeLists() {
    for (size_t r = 0; r < activeLists_.size(); ++r) {
        if (!activeLists_[r]->IsNecessary()) {
            ActionListManager::RemoveRecord(activeLists_, r--);
        }
    }
}

std::string ActionListAssetManager::GetSaveData() {
    PurgeLists();
    std::string text;
    for (size_t r = 0; r < activeLists_.size(); ++r) {
        const std::string record = activeLists_[r]->GetSaveData(nullptr);
        if (record.empty()) {
            continue;
        }
        text += record;
        if (r + 1 < activeLists_.size()) {
            text += '|';
        }
    }
    return text;
}

void ActionListAssetManager::LoadData(const std::string& text) {
    while (!activeLists_.empty()) {
        ActionListManager::RemoveRecord(activeLists_, activeLists_.size() - 1);
    }
    ActionListManager::LoadRecords(text, nullptr);
}

std::vector<std::string> ActionListAssetManager::DrawStatus() const {
    return ActionListManager::StatusLines(activeLists_, "ActionList Assets running:");
}

}  // namespace Vela
