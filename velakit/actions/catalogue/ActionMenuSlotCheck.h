#pragma once
// The catalogue entry "Menu: Check num slots"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionMenuSlotCheck, Menu, "Check num slots", "Check num slots (menu).", 2)

}  // namespace Vela
