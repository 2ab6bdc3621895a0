#pragma once
// The catalogue entry "Dialogue: Toggle option"; its behaviour belongs to a subsystem this build
// does not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionDialogOption, Dialogue, "Toggle option", "Toggle option (dialogue).", 1)

}  // namespace Vela
