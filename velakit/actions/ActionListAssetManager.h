#pragma once
// The registry of running asset instances (persistent engine object): one record per
// RuntimeActionList, paused asset runs with their resume points, and their save text.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "velakit/actions/ActiveList.h"
#include "velakit/actions/ActiveListRecords.h"

namespace Vela {

class Action;
class ActionListAsset;
class RuntimeActionList;

class ActionListAssetManager final : public Engine::Component {
public:
    const std::vector<std::shared_ptr<ActiveList>>& ActiveLists() const { return records_.View(); }
    /// The records with their indexes (the list registry's questions walk them too).
    const ActiveListRecords& Records() const { return records_; }
    ActiveListRecords& Records() { return records_; }

    /// Registers an instance; a single-instance asset (or a skipped one) first loses its other
    /// records.
    void AddToList(RuntimeActionList* runtimeList, ActionListAsset* asset, bool addToSkipQueue,
                   int32_t startIndex, bool removeMultipleInstances);
    /// Appends a loaded record.
    void AddToList(std::shared_ptr<ActiveList> record);
    bool IsListRunning(const ActionListAsset* asset) const;
    /// Whether the instance's record runs.
    bool IsListRunning(const RuntimeActionList* runtimeList) const;
    bool IsListRegistered(const RuntimeActionList* runtimeList) const;
    /// The first record for the instance, else for its asset, decides.
    bool CanResetSkipVars(const RuntimeActionList* runtimeList) const;
    int32_t GetNumInstances(const ActionListAsset* asset) const;
    /// Ends the asset's instances (but not one holding `action`): every one with `forceEndAll`
    /// or for a single-instance asset, else the first. Returns how many were ended.
    int32_t EndAssetList(const ActionListAsset* asset, const Action* action, bool forceEndAll);
    /// An instance has been killed.
    void EndAssetList(const RuntimeActionList* runtimeList);
    /// Resets every record of the asset.
    void DestroyAssetList(const ActionListAsset* asset);
    /// Stores the resume points of a paused instance in its own record.
    void AssignResumeIndices(const RuntimeActionList* runtimeList,
                             const std::vector<int32_t>& indices);
    /// Pauses every instance of the asset; returns them.
    std::vector<RuntimeActionList*> Pause(const ActionListAsset* asset);
    /// Resumes the asset's paused runs in new instances; runs it from the start without any.
    void Resume(ActionListAsset* asset, bool rerunPausedActions);
    void PurgeLists();
    std::string GetSaveData();
    void LoadData(const std::string& text);
    std::vector<std::string> DrawStatus() const;

private:
    ActiveListRecords records_;
};

}  // namespace Vela
