#pragma once
// The catalogue entry "Character: Move along path"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(
    ActionCharMove, Character, "Move along path",
    "Moves the Character along a pre-determined path. Will adhere to the speed setting selected in "
    "the relevant Paths object. Can also be used to stop a character from moving, or resume moving "
    "along a path if it was previously stopped.",
    1)

}  // namespace Vela
