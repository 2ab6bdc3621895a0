#pragma once
// The catalogue entry "Objective: Check state"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionObjectiveCheck, Objective, "Check state", "Check state (objective).", 1)

}  // namespace Vela
