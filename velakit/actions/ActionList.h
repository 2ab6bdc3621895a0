#pragma once
// A list of actions on a scene object, stepped through across frames.
//
// Each started action runs until its first wait at once; one that waits goes on in a routine step
// of the list (detail/ActionWait.h): it is polled after the waits it asks for until it is done,
// then the list follows the chosen ending. Steps and their waits are reused, so a list stepping
// through actions frame after frame allocates nothing. Several actions of one list may be in
// progress at once (parallel outputs); the list ends once none is at the end of a frame.
// Skipping runs every remaining action through `Skip`, synchronously, following the outputs each
// took when it last ran. The running-list registry (ActionListManager) holds one record per
// running list; the list registers there when it begins and tells it when it ends.
//
// Chains of actions that finish at once are walked iteratively, so a long instant or skipped
// chain costs no stack depth.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "velakit/actions/Action.h"
#include "velakit/actions/ActionEnums.h"
#include "velakit/actions/ActionParameter.h"
#include "velakit/actions/ActiveListRecords.h"
#include "velakit/core/VelaDebug.h"

namespace Vela {

class ActionListAsset;
class RuntimeActionList;
struct ActiveList;
namespace detail {
class ActionWait;
}

class ActionList : public Engine::Component {
public:
    ~ActionList() override;

    // Authored ------------------------------------------------------------------------------
    /// The steps; index = position. Empty slots end the search for the next action.
    std::vector<std::shared_ptr<Action>> actions;
    bool isSkippable = true;
    /// Seconds of game time to wait before a run from the start.
    float triggerTime = 0;
    /// Autosave once the list has ended.
    bool autosaveAfter = false;
    ActionListType actionListType = ActionListType::PauseGameplay;
    /// With source `AssetFile`: the asset whose actions this list runs.
    Engine::Ref<ActionListAsset> assetFile;
    ActionListSource source = ActionListSource::InScene;
    bool unfreezePauseMenus = true;
    bool useParameters = false;
    std::vector<ActionParameter> parameters;
    int32_t tagID = 0;
    /// With source `AssetFile`: use the asset's run-time parameter values.
    bool syncParamValues = true;

    // Run-time ------------------------------------------------------------------------------
    bool isSkipping = false;
    std::vector<int32_t> resumeIndices;
    bool pauseWhenActionFinishes = false;
    /// Running actions wait while set (surviving asset instances during a scene change).
    bool isChangingScene = false;
    int32_t skipIteractions = 0;
    /// The layers of the settings' `hotspotLayer` and `deactivatedLayer`, read on creation.
    int32_t LayerHotspot = 0;
    int32_t LayerOff = 2;

    /// Puts the list's object on the hotspot layer, or on the deactivated layer.
    void TurnOn();
    void TurnOff();
    static constexpr std::string_view parameterSeparator = "{PARAM_SEP}";

    void VisitFields(Engine::FieldVisitor& visitor) override;

    // The operations subclasses override, in this order.
    /// Starts the list at action `i`.
    virtual void Interact(int32_t i, bool addToSkipQueue);
    virtual void BeginActionList(int32_t i, bool addToSkipQueue);
    /// Stops the list at once and tells the registry.
    virtual void Kill();
    virtual void ReturnLastResultToSource(int32_t /*outputIndex*/, int32_t /*actionIndex*/) {}
    virtual void FinishPause();
    virtual void PrintActionComment(Action* action);
    virtual void AddResumeToManager(int32_t startIndex);

    void Interact() { Interact(0, true); }
    void RunFromIndex(int32_t i) { Interact(i, true); }
    void Skip() { Skip(0); }
    /// Runs the list from `i` in skipping mode.
    void Skip(int32_t i);
    /// Stops the list's routines and resets its actions.
    void ResetList();
    /// Forgets every action's last output.
    void ResetSkips();
    /// Stops the list once its running actions have finished, keeping where to resume.
    void Pause();
    void Resume(int32_t startIndex, const std::vector<int32_t>& resumeIndices,
                const std::string& parameterData, bool rerunPreviousAction);

    bool IsSkippable() const;
    bool AreActionsRunning() const;
    /// The asset's actions for source `AssetFile` with an asset, else `actions`.
    const std::vector<std::shared_ptr<Action>>& GetActions() const;
    /// Position of the action in `actions`, or -1.
    int32_t IndexOf(const Action* action) const;
    /// Whether the action is one of those it runs (GetActions).
    bool Holds(const Action* action) const;
    /// The parameters the list's actions see; none when the list has no parameters.
    ParameterList* GetParameters();
    ActionParameter* GetParameter(std::string_view label);
    ActionParameter* GetParameter(int32_t id);
    int32_t NumParameters();
    /// The parameters' save texts joined by the separator; empty without parameters.
    std::string GetParameterData();
    /// Loads the pieces of such a text into the parameters in order.
    void SetParameterData(const std::string& text);
    /// For source `AssetFile`: takes the asset's actions and parameters (done on creation).
    void DownloadParameters();
    /// Replaces the actions with one default action of the actions settings' class.
    void Initialise();

    /// Where a message about one of its actions comes from.
    VelaDebug::ActionOrigin OriginOf(const Action* action) const;
    /// The list's object name, as messages show it.
    const std::string& ListName() const;
    /// Whether the actions it runs are an asset's (an asset instance, or source `AssetFile`).
    bool RunsAssetActions() const;

    /// This list as an asset instance, or none; cheaper than a cast on the registry's paths.
    RuntimeActionList* AsRuntimeList() const { return runtimeList_; }

protected:
    void OnCreate() override;

    /// Set by RuntimeActionList to itself.
    RuntimeActionList* runtimeList_ = nullptr;

    /// Starts the first enabled action from `i`; ends the list when there is none.
    void ProcessAction(int32_t i);
    void EndAction(Action& action, int32_t index);
    void EndActionParallel(Action& action, int32_t index);
    void ProcessActionEnd(const ActionEnd& ending, int32_t i, bool delay);
    /// Ends the list at the end of the frame when no action is running then.
    void CheckEndCutscene();
    /// Stops every routine the list started.
    void StopListRoutines();
    /// The routine that waits `triggerTime` and then begins from the start.
    void StartDelayedBegin(bool addToSkipQueue);
    /// Whether running actions are timed in real time (see the run loop).
    virtual bool InRealTimeMode() const { return false; }
    /// The registry says the list is running.
    bool RegistryRunning();
    /// Raises the end event; `wasSkipping` is the mode the list ended in.
    void RaiseEnd(ActionListAsset* asset, bool wasSkipping);

private:
    friend class detail::ActionWait;
    friend class ActiveListRecords;

    void StartActionAt(int32_t i);
    void StartAction(const std::shared_ptr<Action>& action, int32_t index);
    /// Runs (or skips) a prepared action; one that goes on running waits in `waiting`, or in a
    /// new wait when none is given.
    void RunAction(const std::shared_ptr<Action>& action, int32_t index,
                   detail::ActionWait* waiting);
    /// Binds the list and the parameters to the action before it runs.
    void PrepareAction(Action& action);
    void FinishAction(Action& action, int32_t index);

    // The run loop of an action that waits (see detail/ActionWait.h).
    detail::ActionWait& TakeWait(const std::shared_ptr<Action>& action, int32_t index);
    void StartWait(detail::ActionWait& wait, Engine::WaitKind kind, double seconds);
    /// Begins the wait an action's poll asked for: `seconds` of game or real time, or below 0
    /// the end of the frame.
    void WaitFor(detail::ActionWait& wait, float seconds, bool starting);
    void WaitAgain(detail::ActionWait& wait, float seconds);
    void ResumeWait(detail::ActionWait& wait, Engine::RoutineHandle handle);
    /// The wait is being released: it can no longer take on a next action.
    void ForgetWait(const detail::ActionWait& wait);

    Engine::Routine DelayedBegin(bool addToSkipQueue);
    Engine::Routine DelayedProcess(int32_t i);
    Engine::Routine EndRoutine();

    Engine::RoutineHandle endRoutine_;
    // While a finished action's poll goes on into the list: that poll's wait, which the next
    // action to wait may take on.
    detail::ActionWait* handoff_ = nullptr;
    // The registry's records of this list.
    ActiveListRecords::Chain recordChain_;
    // Actions waiting to be started by the walk in ProcessAction, last one next.
    std::vector<int32_t> pending_;
    bool walking_ = false;
};

}  // namespace Vela
