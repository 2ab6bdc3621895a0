#pragma once
// The catalogue entry "Input: Toggle active"; its behaviour belongs to a subsystem this build does
// not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionInputActive, Input, "Toggle active", "Toggle active (input).", 1)

}  // namespace Vela
