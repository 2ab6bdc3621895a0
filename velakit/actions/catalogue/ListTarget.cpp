/*
 * Finds the list that another action is to act on and tells whether the acting action belongs to
 * it. Membership goes by the action's address, with one extra route for assets, whose running
 * instances hold copies.
 */
#include "velakit/actions/catalogue/ListTarget.h"

#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/RuntimeActionList.h"

namespace Vela {

ActionList* ListTarget::FindSceneList(const Action& action, ParameterList* parameters,
                                      int32_t parameterID, int32_t constantID, ActionList* field) {
    return action.AssignFile<ActionList>(parameters, parameterID, constantID, field, true,
                                         "ActionList");
}

bool ListTarget::Contains(const ActionList* list, const Action* action) {
    if (list == nullptr) {
        return false;
    }
    for (const std::shared_ptr<Action>& candidate : list->GetActions()) {
        if (candidate.get() == action) {
            return true;
        }
    }
    return false;
}

// Null assets contain nothing.
bool ListTarget::Contains(const ActionListAsset* asset, const Action* action,
                          const ActionList* runningIn) {
    if (asset == nullptr) {
        return false;
    }
    for (const std::shared_ptr<Action>& candidate : asset->actions) {
        if (candidate.get() == action) {
            return true;
        }
    }
    // A copied action has an address of its own, so the search above misses it; the list it runs
    // in then answers by naming the asset it was made from.
    const RuntimeActionList* instance = runningIn != nullptr ? runningIn->AsRuntimeList() : nullptr;
    return instance != nullptr && instance->assetSource.Get() == asset;
}

}  // namespace Vela
