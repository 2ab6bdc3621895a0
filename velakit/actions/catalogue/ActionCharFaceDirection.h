#pragma once
// The catalogue entry "Character: Face direction"; its behaviour belongs to a subsystem this build
// does not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionCharFaceDirection, Character, "Face direction",
                    "Face direction (character).", 1)

}  // namespace Vela
