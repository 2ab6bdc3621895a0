#pragma once
// The catalogue entry "Character: Rename"; its behaviour belongs to a subsystem this build does not
// include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionCharRename, Character, "Rename", "Rename (character).", 1)

}  // namespace Vela
