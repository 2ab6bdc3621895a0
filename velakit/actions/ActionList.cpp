#include "velakit/actions/ActionList.h"
#include "engine/physics/Layers.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/VelaDebug.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/actions/ActionsManager.h"
#include "velakit/actions/ActiveList.h"
#include "velakit/actions/Cutscene.h"
#include "velakit/actions/detail/ActionWait.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"

namespace Vela {
namespace {

bool IsZeroWait(float wait) {
    return std::fabs(wait) < 1e-6f;
}

// The number of a named layer, or `fallback` with a warning when no layer has that name.
int32_t LayerNumber(const std::string& layerName, int32_t fallback) {
    const int32_t layer = Engine::Layers::NameToLayer(layerName);
    if (layer < 0) {
        VelaDebug::LogWarning("No '" + layerName +
                              "' layer exists - please define one in the Tags Manager.");
        return fallback;
    }
    return layer;
}

}  // namespace

ActionList::~ActionList() {
    // Its records no longer count as running: the next purge may take them.
    ActiveListRecords::ListGone(*this);
}

void ActionList::VisitFields(Engine::FieldVisitor& v) {
    Engine::Component::VisitFields(v);
    v.Field("actions", actions);
    v.Field("isSkippable", isSkippable);
    v.Field("triggerTime", triggerTime);
    v.Field("autosaveAfter", autosaveAfter);
    v.Field("actionListType", actionListType);
    v.Field("assetFile", assetFile);
    v.Field("source", source);
    v.Field("unfreezePauseMenus", unfreezePauseMenus);
    v.Field("useParameters", useParameters);
    v.Field("parameters", parameters);
    v.Field("tagID", tagID);
    v.Field("syncParamValues", syncParamValues);
}

void ActionList::OnCreate() {
    if (const SettingsManager* settings = KickStarter::settingsManager()) {
        LayerHotspot = LayerNumber(settings->hotspotLayer, LayerHotspot);
        LayerOff = LayerNumber(settings->deactivatedLayer, LayerOff);
    }
    DownloadParameters();
}

void ActionList::TurnOn() {
    Owner().SetLayer(LayerHotspot);
}

void ActionList::TurnOff() {
    Owner().SetLayer(LayerOff);
}

void ActionList::DownloadParameters() {
    if (source != ActionListSource::AssetFile) {
        return;
    }
    actions.clear();
    ActionListAsset* asset = assetFile.Get();
    if (asset == nullptr) {
        return;
    }
    // The asset's own objects, shared with the asset and its instances (see PrepareAction).
    actions = asset->actions;
    if (syncParamValues) {
        // The asset's run-time list itself is used (see GetParameters).
        useParameters = asset->useParameters;
        return;
    }
    if (useParameters && asset->useParameters &&
        parameters.size() == asset->DefaultParameters().size()) {
        return;
    }
    if (!asset->useParameters) {
        useParameters = false;
        return;
    }
    const bool copyValues = !useParameters;
    parameters.clear();
    for (const ActionParameter& p : asset->DefaultParameters()) {
        parameters.emplace_back(p, copyValues);
    }
    useParameters = true;
}

void ActionList::Initialise() {
    ActionsManager* settings = KickStarter::actionsManager();
    if (settings == nullptr) {
        VelaDebug::LogError("Cannot create Action - no Actions Manager found.", this);
        return;
    }
    actions.clear();
    if (std::shared_ptr<Action> action = Action::CreateNew(settings->defaultClass)) {
        actions.push_back(std::move(action));
    }
}

// Starting ----------------------------------------------------------------------------------

void ActionList::Interact(int32_t i, bool addToSkipQueue) {
    if (!Owner().ActiveSelf()) {
        VelaDebug::LogWarning(
            "Cannot run ActionList '" + ListName() + "' because its GameObject is disabled!", this);
        return;
    }
    if (actions.empty() || i >= static_cast<int32_t>(actions.size())) {
        Kill();
        return;
    }
    if (i == 0 && triggerTime > 0) {
        StartDelayedBegin(addToSkipQueue);
        return;
    }
    ResetList();
    ResetSkips();
    BeginActionList(i, addToSkipQueue);
}

void ActionList::StartDelayedBegin(bool addToSkipQueue) {
    StartRoutine(DelayedBegin(addToSkipQueue), "DelayedBegin");
}

Engine::Routine ActionList::DelayedBegin(bool addToSkipQueue) {
    co_await Engine::WaitSeconds(triggerTime);
    ResetList();
    ResetSkips();
    BeginActionList(0, addToSkipQueue);
}

void ActionList::BeginActionList(int32_t i, bool addToSkipQueue) {
    pauseWhenActionFinishes = false;
    ActionListManager* manager = KickStarter::actionListManager();
    if (manager == nullptr) {
        VelaDebug::LogWarning(
            "Cannot run " + ListName() + " because no ActionListManager was found.", this);
        return;
    }
    manager->AddToList(this, addToSkipQueue, i);
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnBeginActionList(this, nullptr, i, isSkipping);
    }
    if (manager->IsListRegistered(this)) {
        ProcessAction(i);
    }
}

// The walk --------------------------------------------------------------------------------------

void ActionList::ProcessAction(int32_t i) {
    // An action that ends at once asks for the next one from inside this walk: it is queued and
    // started by the loop below instead of one level deeper. Items queued by one start are
    // reversed so that the first of them is started first, as a nested call would.
    if (walking_) {
        pending_.push_back(i);
        return;
    }
    walking_ = true;
    StartActionAt(i);
    std::reverse(pending_.begin(), pending_.end());
    while (!pending_.empty()) {
        const int32_t next = pending_.back();
        pending_.pop_back();
        const size_t mark = pending_.size();
        StartActionAt(next);
        if (mark < pending_.size()) {
            std::reverse(pending_.begin() + static_cast<std::ptrdiff_t>(mark), pending_.end());
        }
    }
    walking_ = false;
}

void ActionList::StartActionAt(int32_t i) {
    while (i >= 0 && i < static_cast<int32_t>(actions.size())) {
        const std::shared_ptr<Action>& action = actions[static_cast<size_t>(i)];
        if (!action) {
            break;
        }
        if (action->isEnabled) {
            StartAction(action, i);
            return;
        }
        ++i;
    }
    CheckEndCutscene();
}

bool ActionList::RunsAssetActions() const {
    return runtimeList_ != nullptr || (source == ActionListSource::AssetFile && assetFile);
}

void ActionList::PrepareAction(Action& action) {
    // Where the action lives decides, not how its list was reached: the actions of an asset are
    // shared with every scene list that runs the asset.
    action.isAssetFile = RunsAssetActions();
    action.AssignParentList(this);
    action.AssignValues(useParameters ? GetParameters() : nullptr);
    action.Upgrade();
}

void ActionList::StartAction(const std::shared_ptr<Action>& action, int32_t index) {
    if (isChangingScene) {
        VelaDebug::Log(
            "Cannot run Action while changing scene, will resume once loading is complete.",
            OriginOf(action.get()), this);
        detail::ActionWait& wait = TakeWait(action, index);
        wait.phase = detail::ActionWait::Phase::BeforeRun;
        StartWait(wait, Engine::WaitKind::NextFrame, 0);
        return;
    }
    RunAction(action, index, nullptr);
}

void ActionList::RunAction(const std::shared_ptr<Action>& action, int32_t index,
                           detail::ActionWait* waiting) {
    PrepareAction(*action);
    if (isSkipping) {
        ++skipIteractions;
        action->Skip();
        PrintActionComment(action.get());
        FinishAction(*action, index);
        return;
    }
    action->isRunning = false;
    const float seconds = action->Run();
    PrintActionComment(action.get());
    if (IsZeroWait(seconds) || !action->isRunning) {
        FinishAction(*action, index);
        return;
    }
    // Only an action that goes on running waits; it is polled after each wait it asks for.
    if (waiting == nullptr && handoff_ != nullptr &&
        Engine::RoutineScheduler::Get().IsRunning(handoff_->handle)) {
        // The wait of the action that has just finished, and is ending the poll that led here,
        // takes this action on: its routine slot, already in the right place in the queues.
        waiting = handoff_;
        handoff_ = nullptr;
        waiting->action = action;
        waiting->index = index;
        waiting->loggedSceneChange = false;
    }
    if (waiting != nullptr) {
        WaitAgain(*waiting, seconds);
    } else {
        detail::ActionWait& wait = TakeWait(action, index);
        wait.phase = detail::ActionWait::Phase::Polling;
        WaitFor(wait, seconds, true);
    }
}

detail::ActionWait& ActionList::TakeWait(const std::shared_ptr<Action>& action, int32_t index) {
    return detail::ActionWait::Take(*this, action, index);
}

void ActionList::ForgetWait(const detail::ActionWait& wait) {
    if (handoff_ == &wait) {
        handoff_ = nullptr;
    }
}

void ActionList::StartWait(detail::ActionWait& wait, Engine::WaitKind kind, double seconds) {
    wait.handle = StartStep(wait, kind, seconds, "Action");
    if (!wait.handle) {
        wait.Released();  // the object is inactive: nothing will poll the action
    }
}

void ActionList::WaitFor(detail::ActionWait& wait, float seconds, bool starting) {
    wait.seconds = seconds;
    // Looked at as each wait begins, as the pause menus may open or close between waits.
    wait.realTime = InRealTimeMode();
    Engine::WaitKind kind = Engine::WaitKind::GameSeconds;
    double waitSeconds = seconds;
    if (seconds < 0) {
        kind = Engine::WaitKind::EndOfFrame;
        waitSeconds = 0;
    } else if (wait.realTime) {
        wait.realUntil = Engine::Time::RealtimeSinceStartup() + seconds;
        kind = Engine::WaitKind::NextFrame;
        waitSeconds = 0;
    }
    if (starting) {
        StartWait(wait, kind, waitSeconds);
    } else {
        Engine::RoutineScheduler::Get().Wait(wait.handle, kind, waitSeconds);
    }
}

void ActionList::WaitAgain(detail::ActionWait& wait, float seconds) {
    wait.phase = detail::ActionWait::Phase::Polling;
    WaitFor(wait, seconds, false);
}

void ActionList::ResumeWait(detail::ActionWait& wait, Engine::RoutineHandle handle) {
    using Phase = detail::ActionWait::Phase;
    Engine::RoutineScheduler& routines = Engine::RoutineScheduler::Get();
    switch (wait.phase) {
        case Phase::BeforeRun:
            if (isChangingScene) {
                routines.Wait(handle, Engine::WaitKind::NextFrame);
                return;
            }
            RunAction(wait.action, wait.index, &wait);
            return;
        case Phase::Polling:
            if (wait.seconds < 0) {
                // The time scale is looked at after the wait too, so that time stopping while
                // the action waits also holds it.
                if (!InRealTimeMode() && !(Engine::Time::TimeScale() > 0)) {
                    routines.Wait(handle, Engine::WaitKind::EndOfFrame);
                    return;
                }
            } else if (wait.realTime && Engine::Time::RealtimeSinceStartup() < wait.realUntil) {
                routines.Wait(handle, Engine::WaitKind::NextFrame);
                return;
            }
            // Looked at after the wait, so that no poll falls inside a scene change.
            if (isChangingScene) {
                if (!wait.loggedSceneChange) {
                    VelaDebug::Log(
                        "Cannot continue ActionList " + ListName() +
                            " while changing scene - will resume once loading is complete.",
                        OriginOf(wait.action.get()), this);
                    wait.loggedSceneChange = true;
                }
                wait.phase = Phase::SceneChange;
                routines.Wait(handle, Engine::WaitKind::NextFrame);
                return;
            }
            break;
        case Phase::SceneChange:
            if (isChangingScene) {
                routines.Wait(handle, Engine::WaitKind::NextFrame);
                return;
            }
            break;
    }
    Action& action = *wait.action;
    if (!action.isRunning) {
        // Another list sharing this action reset it: this run is over, and ends as a kill
        // ends it rather than going on to the next action.
        ResetList();
        Kill();
        return;
    }
    const float seconds = action.Run();
    if (action.isRunning) {
        WaitAgain(wait, seconds);
        return;
    }
    // The action is held here while its list goes on, so that this wait can take on the next
    // action that waits (see RunAction).
    const std::shared_ptr<Action> finished = std::move(wait.action);
    const int32_t index = wait.index;
    handoff_ = &wait;
    FinishAction(*finished, index);
}

void ActionList::FinishAction(Action& action, int32_t index) {
    if (!RegistryRunning()) {
        return;  // the list was ended while the action ran
    }
    if (action.RunAllOutputs()) {
        EndActionParallel(action, index);
    } else {
        EndAction(action, index);
    }
}

bool ActionList::RegistryRunning() {
    const ActionListManager* manager = KickStarter::actionListManager();
    return manager != nullptr && manager->IsListRunning(this);
}

void ActionList::EndAction(Action& action, int32_t index) {
    action.isRunning = false;
    const int32_t endingCount = static_cast<int32_t>(action.endings.size());
    // The chosen ending is read in place: nothing changes the action's endings before
    // ProcessActionEnd has taken what it needs from it.
    static const ActionEnd stop = Action::GenerateStopActionEnd();
    const ActionEnd* ending = &stop;
    const int32_t last = action.lastRunOutput;
    if (isSkipping && action.NumSockets() >= 2 && last >= 0 && last < endingCount) {
        // A skipped check follows the branch it took when it last ran, unevaluated.
        ending = &action.endings[static_cast<size_t>(last)];
    } else {
        const int32_t k = action.GetNextOutputIndex();
        int32_t chosen = -1;
        if (k >= 0 && k < endingCount) {
            ending = &action.endings[static_cast<size_t>(k)];
            chosen = k;
        }
        action.SetLastResult(chosen);
        ReturnLastResultToSource(chosen, index);
    }
    const bool delay = ending->resultAction == ResultAction::Skip && ending->skipAction == index;
    ProcessActionEnd(*ending, index, delay);
}

void ActionList::EndActionParallel(Action& action, int32_t index) {
    action.isRunning = false;
    for (ActionEnd& ending : action.endings) {
        if (ending.resultAction == ResultAction::Skip && ending.skipActionActual) {
            const int32_t target = IndexOf(ending.skipActionActual.Get());
            ending.skipAction = target >= 0 ? target : 0;
        }
    }
    for (size_t e = 0; e < action.endings.size(); ++e) {
        const ActionEnd ending = action.endings[e];
        ProcessActionEnd(ending, index, false);
    }
}

void ActionList::ProcessActionEnd(const ActionEnd& ending, int32_t i, bool delay) {
    if (isSkipping && skipIteractions > 3 * static_cast<int32_t>(actions.size())) {
        VelaDebug::LogWarning(std::to_string(skipIteractions) + " Looping ActionList '" +
                                  ListName() +
                                  "' detected while skipping - ending prematurely to avoid a "
                                  "StackOverflow exception.",
                              &Owner());
        CheckEndCutscene();
        return;
    }
    if (pauseWhenActionFinishes) {
        // The flag stays set until the last running action has finished, so that every
        // parallel action records where to resume.
        resumeIndices.push_back(i);
        if (!AreActionsRunning()) {
            FinishPause();
        }
        return;
    }
    const bool addToSkipQueue = !IsSkippable();
    switch (ending.resultAction) {
        case ResultAction::Continue:
            ProcessAction(i + 1);
            break;
        case ResultAction::Stop:
            CheckEndCutscene();
            break;
        case ResultAction::Skip:
            if (delay) {
                StartRoutine(DelayedProcess(ending.skipAction), "DelayedProcess");
            } else {
                ProcessAction(ending.skipAction);
            }
            break;
        case ResultAction::RunCutscene:
            if (ActionListAsset* asset = ending.linkedAsset.Get()) {
                if (isSkipping) {
                    AdvGame::SkipActionListAsset(asset);
                } else {
                    AdvGame::RunActionListAsset(asset, 0, addToSkipQueue);
                }
                CheckEndCutscene();
            } else if (Cutscene* cutscene = ending.linkedCutscene.Get();
                       cutscene != nullptr && cutscene != this) {
                if (isSkipping) {
                    cutscene->Skip(0);
                } else {
                    cutscene->Interact(0, addToSkipQueue);
                }
                CheckEndCutscene();
            } else if (cutscene == this) {
                if (triggerTime > 0) {
                    Kill();
                    StartDelayedBegin(addToSkipQueue);
                } else {
                    ProcessAction(0);
                }
            } else {
                CheckEndCutscene();
            }
            break;
    }
}

Engine::Routine ActionList::DelayedProcess(int32_t i) {
    // A list that jumps back to the same action would otherwise re-enter it within one frame.
    co_await Engine::WaitSeconds(0.05);
    ProcessAction(i);
}

// Ending ------------------------------------------------------------------------------------

void ActionList::CheckEndCutscene() {
    if (AreActionsRunning() || IsRoutineRunning(endRoutine_)) {
        return;
    }
    endRoutine_ = StartRoutine(EndRoutine(), "EndRoutine");
}

Engine::Routine ActionList::EndRoutine() {
    co_await Engine::EndOfFrame();
    if (!AreActionsRunning()) {
        endRoutine_ = {};
        Kill();
    }
}

void ActionList::Kill() {
    const bool wasSkipping = isSkipping;
    StopListRoutines();
    if (ActionListManager* manager = KickStarter::actionListManager()) {
        manager->EndList(this);
    }
    RaiseEnd(nullptr, wasSkipping);
}

void ActionList::RaiseEnd(ActionListAsset* asset, bool wasSkipping) {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnEndActionList(this, asset, wasSkipping);
    }
}

void ActionList::ResetList() {
    isSkipping = false;
    StopListRoutines();
    for (const std::shared_ptr<Action>& action : actions) {
        if (action) {
            action->Reset(this);
        }
    }
}

void ActionList::ResetSkips() {
    for (const std::shared_ptr<Action>& action : actions) {
        if (action) {
            action->ResetLastResult();
        }
    }
}

void ActionList::StopListRoutines() {
    pending_.clear();
    endRoutine_ = {};
    handoff_ = nullptr;
    // Every routine on a list is one of its own (action runs, delayed starts and steps, the end
    // routine); the scheduler keeps them per component, so this visits only those.
    StopAllRoutines();
}

// Skipping ----------------------------------------------------------------------------------

void ActionList::Skip(int32_t i) {
    if (actionListType == ActionListType::RunInBackground) {
        Interact(i, false);
        return;
    }
    if (i < 0 || i >= static_cast<int32_t>(actions.size())) {
        return;
    }
    if (!isSkippable) {
        Interact(i, true);
        return;
    }
    if (isSkipping) {
        return;
    }
    ResetList();
    if (const ActionListManager* manager = KickStarter::actionListManager();
        manager != nullptr && manager->CanResetSkipVars(this)) {
        ResetSkips();
    }
    // Counted from here only: a refused skip of this list from inside its own skip chain must
    // not restart the count, or the loop guard never ends a chain that re-enters the list.
    skipIteractions = 0;
    isSkipping = true;
    BeginActionList(i, false);
}

// Pausing -------------------------------------------------------------------------------------

void ActionList::Pause() {
    resumeIndices.clear();
    pauseWhenActionFinishes = true;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnPauseActionList(this);
    }
}

void ActionList::FinishPause() {
    if (ActionListManager* manager = KickStarter::actionListManager()) {
        manager->AssignResumeIndices(this, resumeIndices);
    }
    pauseWhenActionFinishes = false;
    CheckEndCutscene();
}

void ActionList::AddResumeToManager(int32_t startIndex) {
    if (ActionListManager* manager = KickStarter::actionListManager()) {
        manager->AddToList(this, true, startIndex);
    }
}

void ActionList::Resume(int32_t startIndex, const std::vector<int32_t>& indices,
                        const std::string& parameterData, bool rerunPreviousAction) {
    resumeIndices = indices;
    if (resumeIndices.empty()) {
        Kill();
        Interact();
        return;
    }
    ResetList();
    ResetSkips();
    SetParameterData(parameterData);
    pauseWhenActionFinishes = false;
    if (KickStarter::actionListManager() == nullptr) {
        VelaDebug::LogWarning(
            "Cannot run " + ListName() + " because no ActionListManager was found.", this);
        return;
    }
    AddResumeToManager(startIndex);
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnResumeActionList(this);
    }
    const std::vector<int32_t> toResume = resumeIndices;
    bool resumedAny = false;
    for (const int32_t index : toResume) {
        if (index < 0 || index >= static_cast<int32_t>(actions.size())) {
            continue;
        }
        const std::shared_ptr<Action> action = actions[static_cast<size_t>(index)];
        if (!action) {
            continue;
        }
        resumedAny = true;
        if (rerunPreviousAction) {
            ProcessAction(index);
        } else {
            PrepareAction(*action);
            if (action->RunAllOutputs()) {
                EndActionParallel(*action, index);
            } else {
                EndAction(*action, index);
            }
        }
    }
    if (!resumedAny) {
        // Indices that no longer name an action (an edited list, an old save): nothing runs, so
        // the list ends here instead of staying registered as running.
        CheckEndCutscene();
    }
}

// Queries -------------------------------------------------------------------------------------

bool ActionList::IsSkippable() const {
    return isSkippable && actionListType == ActionListType::PauseGameplay;
}

bool ActionList::AreActionsRunning() const {
    for (const std::shared_ptr<Action>& action : actions) {
        if (action && action->isRunning) {
            return true;
        }
    }
    return false;
}

const std::vector<std::shared_ptr<Action>>& ActionList::GetActions() const {
    if (source == ActionListSource::AssetFile) {
        if (const ActionListAsset* asset = assetFile.Get()) {
            return asset->actions;
        }
    }
    return actions;
}

bool ActionList::Holds(const Action* action) const {
    for (const std::shared_ptr<Action>& a : GetActions()) {
        if (a.get() == action) {
            return true;
        }
    }
    return false;
}

int32_t ActionList::IndexOf(const Action* action) const {
    if (action == nullptr) {
        return -1;
    }
    for (size_t a = 0; a < actions.size(); ++a) {
        if (actions[a].get() == action) {
            return static_cast<int32_t>(a);
        }
    }
    return -1;
}

const std::string& ActionList::ListName() const {
    return Owner().name;
}

VelaDebug::ActionOrigin ActionList::OriginOf(const Action* action) const {
    VelaDebug::ActionOrigin origin;
    const int32_t index = IndexOf(action);
    if (index >= 0) {
        origin.listHoldsAction = true;
        origin.listObjectName = ListName();
        origin.actionIndex = index;
    } else if (action != nullptr) {
        origin.actionKnown = true;
        origin.actionCategory = CategoryName(action->Category());
        origin.actionTitle = std::string(action->Title());
    }
    return origin;
}

void ActionList::PrintActionComment(Action* action) {
    const ActionsManager* settings = KickStarter::actionsManager();
    if (action == nullptr || settings == nullptr) {
        return;
    }
    const ActionCommentLogging logging = settings->actionCommentLogging;
    if (logging == ActionCommentLogging::Always ||
        (logging == ActionCommentLogging::OnlyIfVisible && action->showComment)) {
        action->PrintComment(this, nullptr);
    }
}

// Parameters ----------------------------------------------------------------------------------

ParameterList* ActionList::GetParameters() {
    if (!useParameters) {
        return nullptr;
    }
    if (source == ActionListSource::AssetFile) {
        ActionListAsset* asset = assetFile.Get();
        if (asset == nullptr) {
            return &parameters;
        }
        if (!asset->useParameters) {
            return nullptr;
        }
        return syncParamValues ? asset->GetParameters() : &parameters;
    }
    return &parameters;
}

ActionParameter* ActionList::GetParameter(std::string_view label) {
    if (ParameterList* list = GetParameters()) {
        for (ActionParameter& p : *list) {
            if (p.label == label) {
                return &p;
            }
        }
    }
    return nullptr;
}

ActionParameter* ActionList::GetParameter(int32_t id) {
    return Action::GetParameterWithID(GetParameters(), id);
}

int32_t ActionList::NumParameters() {
    const ParameterList* list = GetParameters();
    return list != nullptr ? static_cast<int32_t>(list->size()) : 0;
}

std::string ActionList::GetParameterData() {
    const ParameterList* list = GetParameters();
    if (list == nullptr) {
        return {};
    }
    std::string text;
    for (size_t p = 0; p < list->size(); ++p) {
        if (p > 0) {
            text += parameterSeparator;
        }
        text += (*list)[p].GetSaveData();
    }
    return text;
}

void ActionList::SetParameterData(const std::string& text) {
    ParameterList* list = GetParameters();
    // No text means no values were kept (a record from before a pause, or an old save): the
    // parameters keep theirs rather than the first one reading an empty value.
    if (list == nullptr || text.empty()) {
        return;
    }
    size_t start = 0;
    for (size_t p = 0; p < list->size(); ++p) {
        const size_t found = text.find(parameterSeparator, start);
        const size_t end = found == std::string::npos ? text.size() : found;
        (*list)[p].LoadData(text.substr(start, end - start));
        if (found == std::string::npos) {
            break;
        }
        start = found + parameterSeparator.size();
    }
}

}  // namespace Vela
