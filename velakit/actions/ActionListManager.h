#pragma once
// The registry of running scene lists (game engine object), and the questions the rest of the
// framework asks about running lists: whether gameplay is blocked, whether a list runs, whether
// the player may skip. It carries out the player's skip, keeps resume points of paused lists,
// autosaves after lists that ask for it and stores its records in saves.
//
// Every scan walks the scene records first, then the asset instances' records.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "velakit/actions/ActiveList.h"
#include "velakit/actions/ActiveListRecords.h"
#include "velakit/core/Event.h"
#include "velakit/core/GameState.h"

namespace Engine {
class Scene;
}

namespace Vela {

class Action;
class ActionList;
class ActionListAsset;
class ActionListAssetManager;

class ActionListManager final : public Engine::Component {
public:
    bool ignoreNextConversationSkip = false;
    bool playCutsceneOnVarChange = false;
    bool saveAfterCutscene = false;
    int32_t playerIDOnStartQueue = -1;
    bool noPlayerOnStartQueue = false;

    /// What an autosave does; the save system sets it. Empty: an autosave that falls due does
    /// nothing.
    static inline std::function<void()> autosave;

    const std::vector<std::shared_ptr<ActiveList>>& ActiveLists() const { return records_.View(); }
    /// The records with their indexes (the asset registry's questions walk them too).
    const ActiveListRecords& Records() const { return records_; }
    ActiveListRecords& Records() { return records_; }

    /// Registers a scene list as running (replacing any record it had).
    void AddToList(ActionList* list, bool addToSkipQueue, int32_t startIndex);
    /// Appends a loaded record.
    void AddToList(std::shared_ptr<ActiveList> record);
    bool IsListRunning(const ActionList* list) const;
    bool IsListRegistered(const ActionList* list) const;
    bool CanResetSkipVars(const ActionList* list) const;
    /// Whether a list joins the skip queue; the first skippable blocking list opens one.
    bool CanAddToSkipQueue(const ActionList* list, bool originalValue);
    /// A running blocking list (other than the one holding `actionToIgnore`) exists.
    bool IsGameplayBlocked(const Action* actionToIgnore = nullptr,
                           bool showSaveDebug = false) const {
        // Read several times a frame through the game state, mostly while nothing may block.
        return ActiveListRecords::AnyMayBlock() &&
               FindGameplayBlocked(actionToIgnore, showSaveDebug);
    }
    /// A running list may unfreeze pause menus.
    bool IsGameplayBlockedAndUnfrozen() const;
    /// Whether the player's skip would do something.
    bool IsInSkippableCutscene() const;
    bool HasSkipQueue() const;
    /// A list has been killed.
    void EndList(const ActionList* list);
    void EndList(const std::shared_ptr<ActiveList>& record);
    /// The player's skip.
    void EndCutscene();
    /// Resets every record.
    void KillAllLists();
    /// Resets the records of one scene's own lists.
    void KillAllFromScene(int32_t sceneIndex);
    void ResetSkippableData() { ResetSkipVars(true); }
    void AssignResumeIndices(const ActionList* list, const std::vector<int32_t>& indices);
    /// Resumes a paused list; runs it from the start when it has no record.
    void Resume(ActionList* list, bool rerunPausedActions);
    /// The scene's list run on a variable change starts at the next return to gameplay.
    void VariableChanged() { playCutsceneOnVarChange = true; }
    /// Drops records that are no longer needed, here and in the asset registry; autosaves when
    /// a removed list asked for it.
    void PurgeLists();
    /// The records as save text, joined by "|".
    std::string GetSaveData(const Engine::Scene* subScene);
    void LoadData(const std::string& text, const Engine::Scene* subScene);
    /// Lines for the debug status window; empty when nothing runs.
    std::vector<std::string> DrawStatus() const;
    /// KillAllLists on the current registry.
    static void KillAll();

    /// Restores each "|"-separated record of a registry's save text (records register
    /// themselves as they load).
    static void LoadRecords(const std::string& text, const Engine::Scene* subScene);
    /// The status lines of a registry: `heading` and one line per record, when any runs.
    static std::vector<std::string> StatusLines(
        const std::vector<std::shared_ptr<ActiveList>>& records, const char* heading);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool FindGameplayBlocked(const Action* actionToIgnore, bool showSaveDebug) const;
    /// The asset instances' records, or none without the asset registry.
    ActiveListRecords* AssetRecords() const;
    /// The blocking check that names the first blocking list in a warning.
    bool ReportBlocking(const Action* actionToIgnore, const ActiveListRecords* assets) const;
    void ResetSkipVars(bool ignoreBlockCheck);
    /// Drops the records that are no longer needed; true when a removed list asked for an
    /// autosave.
    bool PurgeRecords();
    /// Autosaves now, or once gameplay is free again.
    void AutosaveWhenFree();
    Engine::Routine AutosaveAfterSaving();
    void OnEndActionList();
    void OnEnterGameState(GameState state);
    void Autosave();
    void RestoreQueuePlayer();

    ActiveListRecords records_;
    mutable Engine::Ref<ActionListAssetManager> assets_;
    mutable uint64_t assetsVersion_ = 0;
    // Reused by EndCutscene, so the player's skip allocates only while the queue grows.
    std::vector<std::shared_ptr<ActiveList>> resetGroup_;
    std::vector<std::shared_ptr<ActiveList>> skipGroup_;
    EventSubscription endActionList_;
    EventSubscription enterGameState_;
    EventSubscription turnOff_;
};

}  // namespace Vela
