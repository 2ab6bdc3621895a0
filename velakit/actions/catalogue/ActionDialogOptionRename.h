#pragma once
// The catalogue entry "Dialogue: Rename option"; its behaviour belongs to a subsystem this build
// does not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionDialogOptionRename, Dialogue, "Rename option",
                    "Rename option (dialogue).", 1)

}  // namespace Vela
