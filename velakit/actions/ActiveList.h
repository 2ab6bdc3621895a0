#pragma once
// The registry's record of one list: running, waiting in the skip queue, or paused with resume
// points. Records are held by shared pointer, so a caller walking the records keeps the one in
// hand valid while ending it starts or removes others.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {
class Scene;
}

namespace Vela {

class ActionList;
class ActionListAsset;
class ActiveListRecords;
class RuntimeActionList;

struct ActiveList : std::enable_shared_from_this<ActiveList> {
    /// The list, or the RuntimeActionList of an asset instance.
    Engine::Ref<ActionList> actionList;
    /// For an asset instance: its asset.
    Engine::Ref<ActionListAsset> actionListAsset;
    int32_t startIndex = 0;
    bool inSkipQueue = false;
    bool isRunning = false;
    std::vector<int32_t> resumeIndices;
    /// The list's parameter text when it was paused.
    std::string parameterData;
    bool gamePausedWhenStarted = false;

    /// An empty record, as made when loading.
    ActiveList();
    /// A running record for a list.
    ActiveList(ActionList* list, bool inSkipQueue, int32_t startIndex);

    bool IsRunning() const { return isRunning && actionList; }
    /// Records that are not necessary are purged.
    bool IsNecessary() const { return IsRunning() || inSkipQueue || !resumeIndices.empty(); }
    bool CanResetSkipVars() const { return !isRunning && !inSkipQueue; }
    bool IsFor(const ActionList* list) const;
    bool IsFor(const ActionListAsset* asset) const;
    bool CanUnfreezePauseMenus() const;
    /// Whether a registry holds the record.
    bool InRegistry() const { return links_.registry != nullptr; }
    /// Points the record at another list (a new instance of its asset).
    void SetList(ActionList* list);

    /// Stops the list (destroying an asset instance); `removeFromSkipQueue` also drops it from
    /// the queue.
    void Reset(bool removeFromSkipQueue);
    /// Forgets the resume points.
    void ClearNecessity();
    /// Replays a queued list from its start index, instantly.
    void Skip();
    /// Stores the list's parameter text.
    void UpdateParameterData();
    /// Continues a paused list (an asset's new instance when given).
    void Resume(RuntimeActionList* runtimeActionList, bool rerunPausedActions);
    /// Keeps where a paused list resumes, and the parameter values it resumes with.
    void SetResumeIndices(const std::vector<int32_t>& indices);
    /// The record as save text; empty for a running record and for lists that cannot be saved.
    /// A sub-scene's scene limits which scene lists are saved.
    std::string GetSaveData(const Engine::Scene* subScene) const;
    /// Restores a record from save text and hands it to the right registry.
    void LoadData(const std::string& text, const Engine::Scene* subScene);
    /// The running list's object name for the debug status.
    std::string ShowGUI() const;

private:
    friend class ActiveListRecords;

    /// Tells the registry holding the record that it changed.
    void Changed();

    // Where the registry keeps the record. A copy of a record is a new record, in no registry.
    struct Links {
        Links() = default;
        Links(const Links&) {}
        Links& operator=(const Links&) { return *this; }

        // Its place among the records of the list or the asset it is filed under.
        struct Chained {
            Engine::ObjectHandle owner;
            ActiveList* previous = nullptr;
            ActiveList* next = nullptr;
        };

        ActiveListRecords* registry = nullptr;
        uint32_t slot = 0;
        Chained ofList;
        Chained ofAsset;
        // Its place in each of the registry's sets, or -1.
        std::array<int32_t, 5> setSlots{-1, -1, -1, -1, -1};
    };
    Links links_;
};

}  // namespace Vela
