#pragma once
// The catalogue entry "Dialogue: Start conversation"; its behaviour belongs to a subsystem this
// build does not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionConversation, Dialogue, "Start conversation",
                    "Start conversation (dialogue).", 1)

}  // namespace Vela
