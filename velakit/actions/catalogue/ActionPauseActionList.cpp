/*
 * Works on a target that AssignValues has resolved beforehand, either a scene list or an asset.
 * The first Run calls Begin, which pauses or resumes the target and says whether a wait is needed;
 * later runs poll StillRunning until the target's running actions are done. For an asset, Begin
 * also keeps the instances it paused, because those are what the polling asks about. Resuming
 * never waits.
 */
#include "velakit/actions/catalogue/ActionPauseActionList.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/actions/RuntimeActionList.h"
#include "velakit/core/KickStarter.h"

namespace Vela {

void ActionPauseActionList::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("pauseResume", pauseResume);
    v.Field("listSource", listSource);
    v.Field("actionListAsset", actionListAsset);
    v.Field("rerunPausedActions", rerunPausedActions);
    v.Field("actionList", actionList);
    v.Field("constantID", constantID);
    v.Field("parameterID", parameterID);
}

void ActionPauseActionList::AssignValues(ParameterList* parameters) {
    runtimeList_.Reset();
    runtimeAsset_.Reset();
    if (listSource == ListSource::AssetFile) {
        runtimeAsset_ = AssignObject<ActionListAsset>(parameters, parameterID,
                                                      actionListAsset.Get(), "ActionList asset");
    } else {
        runtimeList_ =
            ListTarget::FindSceneList(*this, parameters, parameterID, constantID, actionList.Get());
    }
}

float ActionPauseActionList::Run() {
    if (!isRunning) {
        isRunning = true;
        // Drops the instances kept from an earlier run, so that the wait polls just the ones
        // paused this time.
        runtimeActionLists_.clear();
        const float wait = Begin();
        // With nothing to wait for, the running mark must go at once; otherwise the next Run would
        // take the polling branch and not call Begin.
        if (wait == 0) {
            isRunning = false;
        }
        return wait;
    }
    if (StillRunning()) {
        return defaultPauseTime;
    }
    isRunning = false;
    return 0;
}

float ActionPauseActionList::Begin() {
    ActionList* list = runtimeList_.Get();
    ActionListAsset* asset = runtimeAsset_.Get();
    const bool fromAsset = listSource == ListSource::AssetFile;
    if (pauseResume == PauseResume::Pause) {
        if (fromAsset && asset != nullptr) {
            // This action may not pause the asset it belongs to: it gives up with a warning before
            // anything is paused.
            if (ListTarget::Contains(asset, this, parentList_.Get())) {
                LogWarning(
                    "An ActionList Asset cannot Pause itself - it must be performed indirectly.",
                    parentList_.Get());
                return 0;
            }
            ActionListAssetManager* assets = KickStarter::actionListAssetManager();
            if (assets == nullptr) {
                return 0;
            }
            for (RuntimeActionList* paused : assets->Pause(asset)) {
                runtimeActionLists_.emplace_back(paused);
            }
            // Waits just for the instances that Pause returned, so an asset with none finishes at
            // once even when willWait is set.
            return willWait && !runtimeActionLists_.empty() ? defaultPauseTime : 0;
        }
        if (!fromAsset && list != nullptr) {
            if (ListTarget::Contains(list, this)) {
                LogWarning("An ActionList cannot Pause itself - it must be performed indirectly.",
                           parentList_.Get());
                return 0;
            }
            list->Pause();
            return willWait ? defaultPauseTime : 0;
        }
        return 0;
    }
    // Resuming the list that holds this action is left out silently, where pausing it logs a
    // warning.
    if (fromAsset && asset != nullptr && !ListTarget::Contains(asset, this, parentList_.Get())) {
        if (ActionListAssetManager* assets = KickStarter::actionListAssetManager()) {
            assets->Resume(asset, rerunPausedActions);
        }
    } else if (!fromAsset && list != nullptr && !ListTarget::Contains(list, this)) {
        if (ActionListManager* manager = KickStarter::actionListManager()) {
            manager->Resume(list, rerunPausedActions);
        }
    }
    return 0;
}

// A scene list is asked directly, and an empty reference counts as finished. For an asset, one
// instance with actions still running is enough to keep the wait going.
bool ActionPauseActionList::StillRunning() const {
    if (listSource == ListSource::InScene) {
        const ActionList* list = runtimeList_.Get();
        return list != nullptr && list->AreActionsRunning();
    }
    for (const Engine::Ref<RuntimeActionList>& instance : runtimeActionLists_) {
        if (instance && instance->AreActionsRunning()) {
            return true;
        }
    }
    return false;
}

}  // namespace Vela
