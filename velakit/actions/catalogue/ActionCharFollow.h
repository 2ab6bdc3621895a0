#pragma once
// The catalogue entry "Character: NPC follow"; its behaviour belongs to a subsystem this build does
// not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionCharFollow, Character, "NPC follow", "NPC follow (character).", 1)

}  // namespace Vela
