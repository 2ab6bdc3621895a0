#pragma once
// The derived game state and the logging types shared across the framework.

#include <cstdint>

namespace Vela {

enum class GameState : int32_t { Normal = 0, Cutscene = 1, DialogOptions = 2, Paused = 3 };

enum class DebugLogType : int32_t { Info = 0, Warning = 1, Error = 2 };

enum class ShowDebugLogs : int32_t { Always = 0, OnlyWarningsOrErrors = 1, Never = 2 };

}  // namespace Vela
