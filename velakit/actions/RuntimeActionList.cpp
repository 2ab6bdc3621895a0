/*
 * Turns an asset into a running list and keeps the asset manager informed of it. DownloadActions
 * fills the component from the asset and then starts it, and BeginActionList registers the run
 * before its first action is processed. Pausing, resuming and killing report to that same manager.
 * A run outlives a scene change only if its asset can survive one and is not skippable, which is
 * tested both after the download and just before the change.
 */
#include "velakit/actions/RuntimeActionList.h"

#include <unordered_map>

#include "engine/content/Assets.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/actions/ActionsManager.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/menus/PlayerMenus.h"

namespace Vela {

// `asset` must not be null. Parameters and actions are cleared before they are filled, so
// downloading again replaces the earlier contents.
void RuntimeActionList::DownloadActions(ActionListAsset* asset, int32_t i, bool doSkip,
                                        bool addToSkipQueue, bool dontRun) {
    assetSource = asset;
    useParameters = asset->useParameters;
    parameters.clear();
    if (const ParameterList* assetParameters = asset->GetParameters()) {
        for (const ActionParameter& p : *assetParameters) {
            parameters.emplace_back(p, true);
        }
    }
    unfreezePauseMenus = asset->unfreezePauseMenus;
    actionListType = asset->actionListType;
    // Only a list that pauses gameplay can be skippable; for other types the asset's own flag is
    // ignored.
    isSkippable = actionListType == ActionListType::PauseGameplay ? asset->isSkippable : false;

    actions.clear();
    if (asset->canRunMultipleInstances) {
        // The asset is copied as a whole, so that actions referring to each other (a `Skip`
        // ending by reference) refer to each other's copies.
        if (std::unique_ptr<ActionListAsset> copy = Engine::CloneAsset(*asset)) {
            // Copies the pointers, so the actions outlive the temporary asset. If cloning gives
            // nothing, the list stays empty.
            actions = copy->actions;
        }
    } else {
        // Shares the asset's own action objects, so whatever a run changes in them is changed on
        // the asset too.
        actions = asset->actions;
    }
    // Gives each action the output last recorded on the asset's action at the same index, before
    // Skip starts: if the asset's action 2 last gave output 1, this list's action 2 gets 1. Both
    // sizes are checked because a failed clone leaves `actions` empty.
    if (doSkip) {
        for (size_t a = 0; a < actions.size() && a < asset->actions.size(); ++a) {
            if (actions[a] && asset->actions[a]) {
                actions[a]->SetLastResult(asset->actions[a]->lastRunOutput);
            }
        }
    }
    asset->AfterDownloading();

    if (!dontRun) {
        if (doSkip) {
            Skip(i);
        } else {
            Interact(i, addToSkipQueue);
        }
    }
    if (asset->canSurviveSceneChanges && !asset->IsSkippable()) {
        // The root of the hierarchy is kept, not just this object.
        Engine::SceneWorld::Get().KeepAcrossScenes(Owner().transform.Root().Owner());
    }
}

void RuntimeActionList::DestroySelf() {
    Engine::SceneWorld::Get().Destroy(&Owner());
}

void RuntimeActionList::BeginActionList(int32_t i, bool addToSkipQueue) {
    pauseWhenActionFinishes = false;
    ActionListAssetManager* manager = KickStarter::actionListAssetManager();
    if (manager == nullptr) {
        VelaDebug::LogWarning(
            "Cannot run " + ListName() + " because no ActionListManager was found.", this);
        return;
    }
    manager->AddToList(this, assetSource.Get(), addToSkipQueue, i, isSkipping);
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnBeginActionList(this, assetSource.Get(), i, isSkipping);
    }
    // A handler of the begin event may already have ended the run, for instance through Kill.
    // Processing an action then would carry on a list that the manager no longer holds.
    if (manager->IsListRegistered(this)) {
        ProcessAction(i);
    }
}

void RuntimeActionList::Kill() {
    // Read first, so the end event reports whether the run was skipping when Kill was called,
    // whatever the calls below do to the flag.
    const bool wasSkipping = isSkipping;
    StopListRoutines();
    if (ActionListAssetManager* manager = KickStarter::actionListAssetManager()) {
        manager->EndAssetList(this);
    }
    RaiseEnd(assetSource.Get(), wasSkipping);
}

// Records the output on the asset's action at the same index, where DownloadActions looks when a
// later run is skipped. An index outside the asset's actions is ignored.
void RuntimeActionList::ReturnLastResultToSource(int32_t outputIndex, int32_t actionIndex) {
    ActionListAsset* asset = assetSource.Get();
    if (asset == nullptr || actionIndex < 0 ||
        actionIndex >= static_cast<int32_t>(asset->actions.size())) {
        return;
    }
    if (Action* own = asset->actions[static_cast<size_t>(actionIndex)].get()) {
        own->SetLastResult(outputIndex);
    }
}

void RuntimeActionList::FinishPause() {
    if (ActionListAssetManager* manager = KickStarter::actionListAssetManager()) {
        // The resume points are handed over before the end check, so the manager has them whatever
        // that check does with the run.
        manager->AssignResumeIndices(this, resumeIndices);
    }
    pauseWhenActionFinishes = false;
    CheckEndCutscene();
}

void RuntimeActionList::PrintActionComment(Action* action) {
    const ActionsManager* settings = KickStarter::actionsManager();
    if (action == nullptr || settings == nullptr) {
        return;
    }
    const ActionCommentLogging logging = settings->actionCommentLogging;
    if (logging == ActionCommentLogging::Always ||
        (logging == ActionCommentLogging::OnlyIfVisible && action->showComment)) {
        action->PrintComment(this, assetSource.Get());
    }
}

void RuntimeActionList::AddResumeToManager(int32_t startIndex) {
    ActionListAssetManager* manager = KickStarter::actionListAssetManager();
    if (manager == nullptr) {
        VelaDebug::LogWarning(
            "Cannot run " + ListName() + " because no ActionListAssetManager was found.", this);
        return;
    }
    // Unlike BeginActionList, this registers the list without raising the begin event or
    // processing an action.
    manager->AddToList(this, assetSource.Get(), true, startIndex, false);
}

bool RuntimeActionList::InRealTimeMode() const {
    if (actionListType != ActionListType::PauseGameplay || unfreezePauseMenus) {
        return false;
    }
    const PlayerMenus* menus = KickStarter::playerMenus();
    return menus != nullptr && menus->ArePauseMenusOn(nullptr);
}

void RuntimeActionList::OnEnable() {
    ActionList::OnEnable();
    // The handlers capture `this`, so OnDisable must drop both subscriptions before the component
    // can go away.
    beforeChangeScene_ = EventManager::OnBeforeChangeScene.Add([this] { BeforeChangeScene(); });
    afterChangeScene_ =
        EventManager::OnAfterChangeScene.Add([this](LoadingGame) { isChangingScene = false; });
}

void RuntimeActionList::OnDisable() {
    beforeChangeScene_.Reset();
    afterChangeScene_.Reset();
    ActionList::OnDisable();
}

// A surviving run is only marked until the change is over; others are killed, including one whose
// asset is gone.
void RuntimeActionList::BeforeChangeScene() {
    const ActionListAsset* asset = assetSource.Get();
    if (asset != nullptr && asset->canSurviveSceneChanges && !asset->IsSkippable()) {
        isChangingScene = true;
    } else {
        Kill();
    }
}

}  // namespace Vela
