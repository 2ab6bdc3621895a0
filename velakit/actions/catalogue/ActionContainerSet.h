#pragma once
// The catalogue entry "Container: Add or remove"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionContainerSet, Container, "Add or remove", "Add or remove (container).", 1)

}  // namespace Vela
