/*
 * Registers, ends, pauses, resumes and saves the runs of action assets, using one record per run
 * that ties the asset to its instance. A record can outlast its running state: a paused run keeps
 * its resume indices there, and Resume later gives that record a fresh instance. Ending goes
 * through ActionListManager when there is one, otherwise the record is reset directly. Because
 * ending or resuming can change the registry, those methods work on record lists taken beforehand.
 */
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

// With none running the name is plain "Door"; with two running it is "Door 2". The number is a
// running count, so a name can come up again after an earlier instance ends.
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
    // The instance's own earlier record just goes: resetting it would destroy the very instance
    // being registered (a resumed or restarted run).
    while (ActiveList* own = records_.FirstFor(runtimeList)) {
        records_.Remove(*own);
    }
    // `removeMultipleInstances` replaces earlier runs even for an asset that allows several.
    if (asset != nullptr && (!asset->canRunMultipleInstances || removeMultipleInstances)) {
        while (ActiveList* other = records_.FirstFor(asset)) {
            // The registry may hold the last reference, so this one keeps the record alive for the
            // reset after its removal. Removing first also makes the loop advance, since FirstFor
            // cannot return the same record again.
            const std::shared_ptr<ActiveList> held = other->shared_from_this();
            records_.Remove(*held);
            held->Reset(false);
        }
    }
    ActionListManager* lists = KickStarter::actionListManager();
    // Without a list manager, the run is registered as not queued.
    const bool queued = lists != nullptr && lists->CanAddToSkipQueue(runtimeList, addToSkipQueue);
    records_.Add(std::make_shared<ActiveList>(runtimeList, queued, startIndex));
}

// Adds a ready-made record as it is; unlike the overload above, it replaces no other runs of the
// asset.
void ActionListAssetManager::AddToList(std::shared_ptr<ActiveList> record) {
    records_.Add(std::move(record));
}

bool ActionListAssetManager::IsListRunning(const ActionListAsset* asset) const {
    return records_.RunningCountFor(asset) > 0;
}

bool ActionListAssetManager::IsListRunning(const RuntimeActionList* runtimeList) const {
    return records_.AnyRunningFor(runtimeList);
}

// Unlike IsListRunning, this is also true for a record that is not running, such as a paused one.
bool ActionListAssetManager::IsListRegistered(const RuntimeActionList* runtimeList) const {
    return records_.FirstFor(runtimeList) != nullptr;
}

// The earliest record that concerns either the instance or its asset decides. If the asset's first
// record stands second and the instance's own fourth, the second one answers. With no record at
// all, resetting is allowed. `runtimeList` must not be null.
bool ActionListAssetManager::CanResetSkipVars(const RuntimeActionList* runtimeList) const {
    const ActiveList* own = records_.FirstFor(runtimeList);
    const ActiveList* ofAsset = records_.FirstFor(runtimeList->assetSource.Get());
    const ActiveList* first = own;
    if (ofAsset != nullptr && (first == nullptr || records_.Before(*ofAsset, *first))) {
        first = ofAsset;
    }
    return first == nullptr || first->CanResetSkipVars();
}

int32_t ActionListAssetManager::GetNumInstances(const ActionListAsset* asset) const {
    return records_.RunningCountFor(asset);
}

// Ends runs of the asset and returns how many. A list that holds `action` is spared, so an action
// passing itself can end the other runs without ending its own; a null action spares none.
int32_t ActionListAssetManager::EndAssetList(const ActionListAsset* asset, const Action* action,
                                             bool forceEndAll) {
    if (asset == nullptr) {
        return 0;
    }
    // The runs to end (running or paused) are taken first, so each is ended once: ending one
    // may add or remove records, and a record that stays (it waits in the skip queue) is not met
    // again, nor is one that has nothing left to end.
    std::vector<std::shared_ptr<ActiveList>> toEnd = records_.RecordsFor(asset);
    std::erase_if(toEnd, [action](const std::shared_ptr<ActiveList>& record) {
        const bool endable = record->IsRunning() || !record->resumeIndices.empty();
        const ActionList* list = record->actionList.Get();
        return !endable || (action != nullptr && list != nullptr && list->Holds(action));
    });
    // With three endable runs of an asset that allows several, this ends one, or all three when
    // forced.
    const bool endOne = asset->canRunMultipleInstances && !forceEndAll;
    ActionListManager* lists = KickStarter::actionListManager();
    int32_t count = 0;
    for (const std::shared_ptr<ActiveList>& record : toEnd) {
        if (!record->InRegistry()) {
            continue;  // ending an earlier one took it away
        }
        record->ClearNecessity();
        if (lists != nullptr) {
            lists->EndList(record);
        } else {
            record->Reset(false);
        }
        // Counts ended runs, whether or not their records are then removed.
        ++count;
        if (record->IsNecessary()) {
            VelaDebug::LogWarning(
                "Ended asset " + asset->name + ", but ActiveList data is retained.",
                const_cast<ActionListAsset*>(asset));
        } else {
            records_.Remove(*record);
        }
        if (endOne) {
            break;
        }
    }
    return count;
}

void ActionListAssetManager::EndAssetList(const RuntimeActionList* runtimeList) {
    ActiveList* record = records_.FirstFor(runtimeList);
    if (record == nullptr) {
        return;
    }
    // Keeps the record alive while it is ended, even if the registry drops it meanwhile. This
    // overload does not remove the record itself.
    const std::shared_ptr<ActiveList> held = record->shared_from_this();
    if (ActionListManager* lists = KickStarter::actionListManager()) {
        lists->EndList(held);
    } else {
        held->Reset(false);
    }
}

void ActionListAssetManager::DestroyAssetList(const ActionListAsset* asset) {
    // Resets the records directly, without EndList, and leaves their removal out of this method.
    for (const std::shared_ptr<ActiveList>& record : records_.RecordsFor(asset)) {
        record->Reset(true);
    }
}

void ActionListAssetManager::AssignResumeIndices(const RuntimeActionList* runtimeList,
                                                 const std::vector<int32_t>& indices) {
    // Indices for an instance that has no record are ignored.
    if (ActiveList* record = records_.FirstFor(runtimeList)) {
        record->SetResumeIndices(indices);
    }
}

std::vector<RuntimeActionList*> ActionListAssetManager::Pause(const ActionListAsset* asset) {
    std::vector<RuntimeActionList*> paused;
    for (const std::shared_ptr<ActiveList>& record : records_.RecordsFor(asset)) {
        if (auto* instance = dynamic_cast<RuntimeActionList*>(record->actionList.Get())) {
            // Pausing lets actions in progress finish, so a returned instance may still be
            // running. Records without a live instance are skipped and not returned.
            instance->Pause();
            paused.push_back(instance);
            record->UpdateParameterData();
        }
    }
    return paused;
}

void ActionListAssetManager::Resume(ActionListAsset* asset, bool rerunPausedActions) {
    if (asset == nullptr) {
        return;
    }
    // A single-instance asset that is already running is left as it is, even if it also has a
    // paused record.
    if (IsListRunning(asset) && !asset->canRunMultipleInstances) {
        return;
    }
    // The records to resume are taken first: resuming registers new ones. A running instance
    // has nothing to resume; giving its record a new instance would orphan the running one.
    std::vector<std::shared_ptr<ActiveList>> toResume = records_.RecordsFor(asset);
    std::erase_if(toResume,
                  [](const std::shared_ptr<ActiveList>& record) { return record->IsRunning(); });
    for (const std::shared_ptr<ActiveList>& record : toResume) {
        Engine::SceneObject* object =
            Engine::SceneWorld::Get().CreateObject(InstanceName(*asset, GetNumInstances(asset)));
        auto* instance = object->AddComponent<RuntimeActionList>();
        // The new instance needs the asset's actions before the record can resume it; the start
        // index and skip queue state carry over from the old run.
        instance->DownloadActions(asset, record->startIndex, false, record->inSkipQueue, true);
        record->Resume(instance, rerunPausedActions);
        // A single-instance asset resumes only its first stored record; one that allows several
        // resumes them all.
        if (!asset->canRunMultipleInstances) {
            break;
        }
    }
    // Running records were filtered out above, so an asset that allows several and has only
    // running instances also gets here, and one more starts from the beginning.
    if (toResume.empty()) {
        VelaDebug::LogWarning(
            "No resume data found for '" + asset->name + "' - running from start.", asset);
        AdvGame::RunActionListAsset(asset, -1, 0);
    }
}

void ActionListAssetManager::PurgeLists() {
    records_.Purge([](const ActiveList&) {});
}

std::string ActionListAssetManager::GetSaveData() {
    // Purging first keeps records that are no longer needed out of the saved text.
    PurgeLists();
    std::string text;
    const std::vector<std::shared_ptr<ActiveList>>& records = records_.View();
    for (size_t r = 0; r < records.size(); ++r) {
        const std::string record = records[r]->GetSaveData(nullptr);
        // A record with no text is skipped together with its separator: A, an empty one and B give
        // "A|B".
        if (record.empty()) {
            continue;
        }
        text += record;
        if (r + 1 < records.size()) {
            text += '|';
        }
    }
    return text;
}

void ActionListAssetManager::LoadData(const std::string& text) {
    // Clearing first makes the loaded records replace the current ones instead of joining them.
    records_.Clear();
    ActionListManager::LoadRecords(text, nullptr);
}

std::vector<std::string> ActionListAssetManager::DrawStatus() const {
    return ActionListManager::StatusLines(records_.View(), "ActionList Assets running:");
}

}  // namespace Vela
