#pragma once
// The catalogue entry "Objective: Set state"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionObjectiveSet, Objective, "Set state", "Set state (objective).", 1)

}  // namespace Vela
