#pragma once
// The catalogue entry "Menu: Set Journal page"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionMenuJournal, Menu, "Set Journal page", "Set Journal page (menu).", 1)

}  // namespace Vela
