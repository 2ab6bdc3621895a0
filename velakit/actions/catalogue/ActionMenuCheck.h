#pragma once
// The catalogue entry "Menu: Check state"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionMenuCheck, Menu, "Check state", "Check state (menu).", 2)

}  // namespace Vela
