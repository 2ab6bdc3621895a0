#pragma once
// The catalogue entry "Menu: Select element"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionMenuSelect, Menu, "Select element", "Select element (menu).", 1)

}  // namespace Vela
