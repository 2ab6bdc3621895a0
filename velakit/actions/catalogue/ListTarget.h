#pragma once
// What the actions that run, stop, pause and check other lists share: where the target comes
// from, how it is found, and whether it holds the acting action itself.

#include <cstdint>

#include "velakit/actions/Action.h"

namespace Vela {

class ActionList;
class ActionListAsset;

/// Where the target list is: a list in the scene or an asset.
enum class ListSource : int32_t { InScene = 0, AssetFile = 1 };

struct ListTarget {
    /// The scene list bound to the parameter or constant ID, else the field.
    static ActionList* FindSceneList(const Action& action, ParameterList* parameters,
                                     int32_t parameterID, int32_t constantID, ActionList* field);
    /// Whether the list's actions include `action`.
    static bool Contains(const ActionList* list, const Action* action);
    /// Whether the asset's actions include `action`, also as the copy that one of its instances
    /// (`runningIn`) runs.
    static bool Contains(const ActionListAsset* asset, const Action* action,
                         const ActionList* runningIn);
};

}  // namespace Vela
