#pragma once
// The catalogue entry "Character: Move to point"; its behaviour belongs to a subsystem this build
// does not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionCharPathFind, Character, "Move to point", "Move to point (character).", 1)

}  // namespace Vela
