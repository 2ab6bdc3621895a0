#pragma once
// The catalogue entry "Container: Check"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionContainerCheck, Container, "Check",
                    "Queries a condition of the container subsystem.", 2)

}  // namespace Vela
