#pragma once
// The catalogue entry "Menu: Set Input box text"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionMenuSetInputBox, Menu, "Set Input box text", "Set Input box text (menu).",
                    1)

}  // namespace Vela
