#pragma once
// The catalogue entry "Character: Animate"; its behaviour belongs to a subsystem this build does
// not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionCharAnim, Character, "Animate", "Animate (character).", 1)

}  // namespace Vela
