#pragma once
// The enumerations of lists and actions. Their numbers are stored in authored data and saves.

#include <cstdint>

namespace Vela {

/// What an output socket does once its action is done.
enum class ResultAction : int32_t { Continue = 0, Stop = 1, Skip = 2, RunCutscene = 3 };

/// Whether a list blocks gameplay while it runs.
enum class ActionListType : int32_t { PauseGameplay = 0, RunInBackground = 1 };

/// Whether a list runs its own actions or an asset's.
enum class ActionListSource : int32_t { InScene = 0, AssetFile = 1 };

/// When an action's comment is printed as it runs.
enum class ActionCommentLogging : int32_t { Never = 0, OnlyIfVisible = 1, Always = 2 };

/// The group an action kind is listed under.
enum class ActionCategory : int32_t {
    ActionList = 0,
    Camera = 1,
    Character = 2,
    Container = 3,
    Dialogue = 4,
    Document = 5,
    Engine = 6,
    Hotspot = 7,
    Input = 8,
    Inventory = 9,
    Menu = 10,
    Moveable = 11,
    Object = 12,
    Objective = 13,
    Player = 14,
    Save = 15,
    Scene = 16,
    Sound = 17,
    ThirdParty = 18,
    Variable = 19,
    Custom = 20,
};

/// The category's name as authoring tools and printed comments show it.
const char* CategoryName(ActionCategory category);

}  // namespace Vela
