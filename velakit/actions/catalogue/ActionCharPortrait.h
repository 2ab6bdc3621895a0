#pragma once
// The catalogue entry "Character: Switch Portrait"; its behaviour belongs to a subsystem this build
// does not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionCharPortrait, Character, "Switch Portrait",
                    "Switch Portrait (character).", 1)

}  // namespace Vela
