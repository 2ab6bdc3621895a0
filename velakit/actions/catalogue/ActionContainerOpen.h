#pragma once
// The catalogue entry "Container: Open"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionContainerOpen, Container, "Open", "Open (container).", 1)

}  // namespace Vela
