#pragma once
// The catalogue entry "Objective: Check state type"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionObjectiveCheckType, Objective, "Check state type",
                    "Check state type (objective).", 1)

}  // namespace Vela
