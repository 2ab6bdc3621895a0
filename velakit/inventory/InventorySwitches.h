#pragma once
// The inventory's switches live in the settings manager. Collections and instances also exist
// before any content is loaded (game code, benchmarks), so without one they read the defaults.

#include "velakit/core/SettingsManager.h"

namespace Vela {

/// The hub's settings manager, or one with every setting at its default.
const SettingsManager& InventorySwitches();

}  // namespace Vela
