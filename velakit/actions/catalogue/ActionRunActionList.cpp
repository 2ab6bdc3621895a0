/*
 * Starts another list, or just hands it parameter values, depending on runMode. AssignValues must
 * come first: it resolves the target and the jump index and fills localParameters from the running
 * list. Run then sends the values, starts the target at StartIndex and either finishes or stays
 * running, polling Waiting on later calls. Skip takes the same path but skips through the target
 * instead of running it.
 */
#include "velakit/actions/catalogue/ActionRunActionList.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/actions/RuntimeActionList.h"
#include "velakit/actions/SetParametersBase.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/KickStarter.h"

namespace Vela {

void ActionRunActionList::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("listSource", listSource);
    v.Field("actionList", actionList);
    v.Field("constantID", constantID);
    v.Field("parameterID", parameterID);
    v.Field("invActionList", invActionList);
    v.Field("assetParameterID", assetParameterID);
    v.Field("runFromStart", runFromStart);
    v.Field("jumpToAction", jumpToAction);
    v.Field("jumpToActionParameterID", jumpToActionParameterID);
    v.Field("jumpToActionActual", jumpToActionActual);
    v.Field("runInParallel", runInParallel);
    v.Field("localParameters", localParameters);
    v.Field("parameterIDs", parameterIDs);
    v.Field("setParameters", setParameters);
    v.Field("runMode", runMode);
    v.Field("hasUpgradedAgain", hasUpgradedAgain);
}

// Converts older data in two independent steps, each of which changes the field it tests, so a
// second call does nothing more. For example, runInParallel false with setParameters true becomes
// a waiting parallel run with a stop as its first ending and runMode SetParametersAndRun.
void ActionRunActionList::Upgrade() {
    Action::Upgrade();
    if (!runInParallel) {
        runInParallel = true;
        willWait = true;
        if (endings.empty()) {
            endings.push_back(GenerateStopActionEnd());
        } else {
            endings[0] = GenerateStopActionEnd();
        }
        hasUpgradedAgain = true;
    }
    if (setParameters) {
        setParameters = false;
        runMode = RunMode::SetParametersAndRun;
    }
}

void ActionRunActionList::AssignParentList(ActionList* list) {
    parentList_ = list;
    if (list != nullptr) {
        isSkippable = list->IsSkippable();
    }
}

void ActionRunActionList::AssignValues(ParameterList* parameters) {
    runtimeList_.Reset();
    runtimeAsset_.Reset();
    runtimeJump_ = jumpToAction;
    if (listSource == ListSource::InScene) {
        runtimeList_ =
            ListTarget::FindSceneList(*this, parameters, parameterID, constantID, actionList.Get());
        runtimeJump_ = AssignInteger(parameters, jumpToActionParameterID, jumpToAction);
    } else {
        runtimeAsset_ = AssignObject<ActionListAsset>(parameters, assetParameterID,
                                                      invActionList.Get(), "ActionList asset");
    }
    // Pairs values and IDs by position and stops at the shorter of the two. A negative or unknown
    // ID leaves the value as it is; a match overwrites it in place.
    for (size_t i = 0; i < localParameters.size() && i < parameterIDs.size(); ++i) {
        if (parameterIDs[i] < 0) {
            continue;
        }
        if (const ActionParameter* source = GetParameterWithID(parameters, parameterIDs[i])) {
            localParameters[i].CopyValues(*source);
        }
    }
}

// The referenced action wins over the index: if it sits at position 2 of the target, the result is
// 2 even when runtimeJump_ is 5. The index counts when the reference is unset or its action is not
// in the target.
int32_t ActionRunActionList::StartIndex(
    const std::vector<std::shared_ptr<Action>>& targetActions) const {
    if (runFromStart) {
        return 0;
    }
    if (jumpToActionActual) {
        for (size_t i = 0; i < targetActions.size(); ++i) {
            if (targetActions[i].get() == jumpToActionActual.Get()) {
                return static_cast<int32_t>(i);
            }
        }
    }
    return runtimeJump_;
}

void ActionRunActionList::SendParameters(ParameterList* target, bool sendingToAsset) {
    if (runMode == RunMode::RunOnly || target == nullptr) {
        return;
    }
    SetParametersBase::BulkAssignParameterValues(*target, localParameters, sendingToAsset,
                                                 isAssetFile);
}

// Picks which parameter set receives the values. A list that draws on an asset with parameters
// gets them in the asset's set if the two are synchronised, otherwise in its own; a list with its
// own actions gets them if it uses parameters.
void ActionRunActionList::SendToSceneList(ActionList& list) {
    ActionListAsset* asset = list.assetFile.Get();
    if (list.source == ActionListSource::AssetFile && asset != nullptr &&
        asset->NumParameters() > 0) {
        if (list.syncParamValues) {
            SendParameters(asset->GetParameters(), true);
        } else {
            SendParameters(&list.parameters, false);
        }
    } else if (list.source == ActionListSource::InScene && list.useParameters) {
        SendParameters(&list.parameters, false);
    }
}

void ActionRunActionList::SendToAsset(ActionListAsset& asset) {
    if (asset.NumParameters() > 0) {
        SendParameters(asset.GetParameters(), true);
    }
}

// The first call starts the target, and calls made while isRunning is set just poll it. A missing
// target, or one that contains this action, is refused with a warning before any value is sent.
float ActionRunActionList::Run() {
    if (isRunning) {
        if (Waiting()) {
            return defaultPauseTime;
        }
        isRunning = false;
        return 0;
    }
    // Forgets the instance of an earlier run, so that StartedInstance and Waiting cannot refer to
    // it if this run starts none.
    runtimeActionList_.Reset();
    if (listSource == ListSource::InScene) {
        ActionList* list = runtimeList_.Get();
        if (list == nullptr || ListTarget::Contains(list, this)) {
            LogWarning("Could not find ActionList to run.", parentList_.Get());
            return 0;
        }
        SendToSceneList(*list);
        // Setting values only leaves the target alone, whether it takes any or not: it neither
        // starts nor loses a run it has.
        if (runMode == RunMode::SetParametersOnly) {
            return 0;
        }
        // A run of the list already in progress is ended before the new one starts.
        if (ActionListManager* manager = KickStarter::actionListManager()) {
            manager->EndList(list);
        }
        list->Interact(StartIndex(list->GetActions()), !isSkippable);
    } else {
        ActionListAsset* asset = runtimeAsset_.Get();
        if (asset == nullptr || ListTarget::Contains(asset, this, parentList_.Get())) {
            LogWarning("Could not find ActionList asset to run", parentList_.Get());
            return 0;
        }
        SendToAsset(*asset);
        if (runMode == RunMode::SetParametersOnly) {
            return 0;
        }
        // An asset limited to one instance has its current run ended first; one that allows
        // several keeps its other instances going.
        if (!asset->canRunMultipleInstances) {
            if (ActionListAssetManager* assets = KickStarter::actionListAssetManager()) {
                assets->EndAssetList(asset, nullptr, false);
            }
        }
        runtimeActionList_ =
            AdvGame::RunActionListAsset(asset, StartIndex(asset->actions), !isSkippable);
    }
    // Finishes at once just when runInParallel is set and willWait is not. With runInParallel
    // false it waits, whatever willWait says.
    if (runInParallel && !willWait) {
        return 0;
    }
    isRunning = true;
    return defaultPauseTime;
}

// Where an asset may have several instances, the question is about the one this action started, so
// that other instances do not prolong the wait. Otherwise the asset as a whole is asked. A missing
// manager or target ends the wait.
bool ActionRunActionList::Waiting() const {
    if (listSource == ListSource::InScene) {
        const ActionListManager* manager = KickStarter::actionListManager();
        return runtimeList_ && manager != nullptr && manager->IsListRunning(runtimeList_.Get());
    }
    const ActionListAssetManager* assets = KickStarter::actionListAssetManager();
    if (assets == nullptr || !runtimeAsset_) {
        return false;
    }
    if (runtimeAsset_->canRunMultipleInstances) {
        return runtimeActionList_ && assets->IsListRunning(runtimeActionList_.Get());
    }
    return assets->IsListRunning(runtimeAsset_.Get());
}

// Sends the values before skipping, as Run does before running, so that the target's actions see
// the same parameters either way.
void ActionRunActionList::Skip() {
    if (listSource == ListSource::InScene) {
        ActionList* list = runtimeList_.Get();
        if (list == nullptr) {
            return;
        }
        SendToSceneList(*list);
        if (runMode == RunMode::SetParametersOnly) {
            return;
        }
        list->Skip(StartIndex(list->GetActions()));
        return;
    }
    ActionListAsset* asset = runtimeAsset_.Get();
    if (asset == nullptr) {
        return;
    }
    SendToAsset(*asset);
    if (runMode == RunMode::SetParametersOnly) {
        return;
    }
    // The instance an earlier Run started is ended here, so that it does not go on beside the one
    // the skip below creates. This applies to assets that are not skippable and allow several
    // instances.
    if (runtimeActionList_ && !asset->IsSkippable() && asset->canRunMultipleInstances) {
        if (ActionListAssetManager* assets = KickStarter::actionListAssetManager()) {
            assets->EndAssetList(runtimeActionList_.Get());
        }
    }
    const int32_t start = StartIndex(asset->actions);
    runtimeActionList_ = start == 0 ? AdvGame::SkipActionListAsset(asset)
                                    : AdvGame::SkipActionListAsset(asset, start);
}

}  // namespace Vela
