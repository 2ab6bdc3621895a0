#pragma once
// The catalogue entry "Hotspot: Change interaction"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionInteraction, Hotspot, "Change interaction",
                    "Enables and disables individual Interactions on a Hotspot.", 1)

}  // namespace Vela
