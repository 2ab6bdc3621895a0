#pragma once
// The catalogue entry "Character: Face object"; its behaviour belongs to a subsystem this build
// does not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionCharFace, Character, "Face object", "Face object (character).", 1)

}  // namespace Vela
