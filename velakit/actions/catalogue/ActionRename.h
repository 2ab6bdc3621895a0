#pragma once
// The catalogue entry "Hotspot: Rename"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionRename, Hotspot, "Rename",
                    "Renames a Hotspot, or an NPC with a Hotspot component.", 1)

}  // namespace Vela
