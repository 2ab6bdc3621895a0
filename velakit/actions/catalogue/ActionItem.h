#pragma once
// The catalogue entry "Object: InventoryExplanation"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionItem, Object, "InventoryExplanation", "This is a blank Action template.",
                    1)

}  // namespace Vela
