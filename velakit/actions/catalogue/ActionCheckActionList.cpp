/*
 * Answers whether a scene list or a list asset is running, or whether this action itself is being
 * skipped. Run and Skip do no checking; they just record in isSkipping how the action was reached,
 * and CheckCondition reads that flag afterwards. AssignValues must have resolved the target before
 * the check.
 */
#include "velakit/actions/catalogue/ActionCheckActionList.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/core/KickStarter.h"

namespace Vela {

void ActionCheckActionList::VisitFields(Engine::FieldVisitor& v) {
    ActionCheck::VisitFields(v);
    v.Field("listSource", listSource);
    v.Field("checkSelfSkipping", checkSelfSkipping);
    v.Field("actionList", actionList);
    v.Field("actionListAsset", actionListAsset);
    v.Field("constantID", constantID);
    v.Field("parameterID", parameterID);
}

void ActionCheckActionList::AssignValues(ParameterList* parameters) {
    // Both are cleared first so that a target from an earlier call, or from the other list source,
    // cannot linger.
    runtimeActionList_.Reset();
    runtimeActionListAsset_.Reset();
    if (listSource == ListSource::InScene) {
        runtimeActionList_ =
            ListTarget::FindSceneList(*this, parameters, parameterID, constantID, actionList.Get());
    } else {
        runtimeActionListAsset_ = AssignObject<ActionListAsset>(
            parameters, parameterID, actionListAsset.Get(), "ActionList asset");
    }
}

float ActionCheckActionList::Run() {
    // Undoes an earlier Skip; otherwise a later normal pass would still be judged as skipped.
    isSkipping = false;
    return 0;
}

// An unset target counts as not skippable.
bool ActionCheckActionList::TargetIsSkippable() const {
    if (listSource == ListSource::InScene) {
        return runtimeActionList_ && runtimeActionList_->IsSkippable();
    }
    return runtimeActionListAsset_ && runtimeActionListAsset_->IsSkippable();
}

bool ActionCheckActionList::CheckCondition() {
    if (checkSelfSkipping) {
        return isSkipping;
    }
    // While skipping, a skippable target is reported as not running without asking the manager,
    // even if it still is.
    if (isSkipping && TargetIsSkippable()) {
        return false;
    }
    if (listSource == ListSource::InScene) {
        const ActionListManager* manager = KickStarter::actionListManager();
        // A missing target or manager reads as not running.
        return runtimeActionList_ && manager != nullptr &&
               manager->IsListRunning(runtimeActionList_.Get());
    }
    const ActionListAssetManager* assets = KickStarter::actionListAssetManager();
    return runtimeActionListAsset_ && assets != nullptr &&
           assets->IsListRunning(runtimeActionListAsset_.Get());
}

void ActionCheckActionList::SetLastResult(int32_t index) {
    // Skipping must evaluate the check again rather than follow a remembered branch.
    ActionCheck::SetLastResult(TargetIsSkippable() || checkSelfSkipping ? -10 : index);
}

}  // namespace Vela
