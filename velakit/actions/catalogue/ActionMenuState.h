#pragma once
// The catalogue entry "Menu: Change state"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionMenuState, Menu, "Change state", "Change state (menu).", 1)

}  // namespace Vela
