#pragma once
// The catalogue entry "Character: Change rendering"; its behaviour belongs to a subsystem this
// build does not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionCharRender, Character, "Change rendering",
                    "Change rendering (character).", 1)

}  // namespace Vela
