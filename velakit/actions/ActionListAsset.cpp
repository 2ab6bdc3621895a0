/*
 * Loads a reusable list of actions, hands its runs to AdvGame and keeps the run-time parameter
 * values they start from. Those values are copies of the authored defaults, made on first use and
 * kept until a reset, so a value assigned for one run is still there for the next unless the asset
 * reverts. Running instances are not stored here; finding or ending them goes through the
 * asset-list registry.
 */
#include "velakit/actions/ActionListAsset.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/actions/RuntimeActionList.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/VelaDebug.h"

namespace Vela {

void ActionListAsset::VisitFields(Engine::FieldVisitor& v) {
    Engine::Object::VisitFields(v);
    v.Field("actions", actions);
    // However the content marks them, the actions read here live in an asset.
    for (const std::shared_ptr<Action>& action : actions) {
        // Empty slots are kept, since an action's index is its position.
        if (action) {
            action->isAssetFile = true;
        }
    }
    v.Field("isSkippable", isSkippable);
    v.Field("actionListType", actionListType);
    v.Field("unfreezePauseMenus", unfreezePauseMenus);
    v.Field("useParameters", useParameters);
    v.Field("canRunMultipleInstances", canRunMultipleInstances);
    v.Field("canSurviveSceneChanges", canSurviveSceneChanges);
    v.Field("revertToDefaultParametersAfterRunning", revertToDefaultParametersAfterRunning);
    v.Field("parameters", parameters);
    v.Field("tagID", tagID);
}

RuntimeActionList* ActionListAsset::Interact() {
    return AdvGame::RunActionListAsset(this, -1, 0);
}

RuntimeActionList* ActionListAsset::Interact(const std::vector<ActionParameter>& newParameters) {
    // Must come before the run is requested, so that the new instance starts from these values.
    AssignParameterValues(newParameters);
    return Interact();
}

RuntimeActionList* ActionListAsset::Interact(int32_t parameterID, int32_t parameterValue) {
    return AdvGame::RunActionListAsset(this, parameterID, parameterValue);
}

RuntimeActionList* ActionListAsset::RunFromIndex(int32_t i) {
    return AdvGame::RunActionListAsset(this, i, true);
}

int32_t ActionListAsset::NumParameters() const {
    // Counts the authored defaults, so asking for the number does not create the run-time copies.
    return useParameters ? static_cast<int32_t>(parameters.size()) : 0;
}

bool ActionListAsset::IsSkippable() const {
    return isSkippable && actionListType == ActionListType::PauseGameplay;
}

ParameterList* ActionListAsset::GetParameters() {
    if (!useParameters) {
        return nullptr;
    }
    // Every default gets its copy at once, in authored order: callers match parameters by
    // position, and copies made one by one on demand would come out in the order of use.
    if (!runtimeParametersMade_) {
        runtimeParameters_.clear();
        runtimeParameters_.reserve(parameters.size());
        for (const ActionParameter& p : parameters) {
            runtimeParameters_.emplace_back(p, true);
        }
        runtimeParametersMade_ = true;
    }
    // Resetting clears this vector, so pointers to its elements must not be kept across
    // ResetParameters.
    return &runtimeParameters_;
}

ActionParameter* ActionListAsset::GetParameter(int32_t id) {
    ParameterList* list = GetParameters();
    if (list == nullptr) {
        return nullptr;
    }
    for (ActionParameter& p : *list) {
        // With duplicate IDs, the first in authored order wins.
        if (p.ID == id) {
            return &p;
        }
    }
    return nullptr;
}

void ActionListAsset::AssignParameterValues(const std::vector<ActionParameter>& newParameters) {
    for (const ActionParameter& given : newParameters) {
        // IDs the asset lacks are passed over: with parameters 1 and 2, given values for 2 and 7
        // change only 2.
        if (ActionParameter* own = GetParameter(given.ID)) {
            own->CopyValues(given);
        }
    }
}

// Only drops the copies; the next GetParameters builds them again from the defaults.
void ActionListAsset::ResetParameters() {
    runtimeParameters_.clear();
    runtimeParametersMade_ = false;
}

void ActionListAsset::AfterDownloading() {
    // The revert happens once an instance has taken its values, not when its run ends.
    if (revertToDefaultParametersAfterRunning) {
        ResetParameters();
    }
}

std::vector<RuntimeActionList*> ActionListAsset::GetRuntimeInstances() {
    std::vector<RuntimeActionList*> instances;
    if (const ActionListAssetManager* manager = KickStarter::actionListAssetManager()) {
        for (const std::shared_ptr<ActiveList>& record : manager->ActiveLists()) {
            if (record->IsFor(this)) {
                // A record can be without a live instance; the cast then gives null and the record
                // is left out.
                if (auto* instance = dynamic_cast<RuntimeActionList*>(record->actionList.Get())) {
                    instances.push_back(instance);
                }
            }
        }
    }
    return instances;
}

void ActionListAsset::KillAllInstances() {
    ActionListAssetManager* manager = KickStarter::actionListAssetManager();
    if (manager == nullptr) {
        return;
    }
    // No action is given to spare, and `true` ends all runs even where several are allowed.
    const int32_t count = manager->EndAssetList(this, nullptr, true);
    VelaDebug::Log(
        "Ended " + std::to_string(count) + " instances of the ActionList Asset '" + name + "'",
        this);
}

}  // namespace Vela
