#pragma once
// The catalogue entry "Character: Hold object"; its behaviour belongs to a subsystem this build
// does not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionCharHold, Character, "Hold object", "Hold object (character).", 1)

}  // namespace Vela
