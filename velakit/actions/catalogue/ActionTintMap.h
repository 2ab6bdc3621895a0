#pragma once
// The catalogue entry "Object: Change Tint map"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(
    ActionTintMap, Object, "Change Tint map",
    "Changes which Tint map a Follow Tint Map component uses, and the intensity of the effect.", 1)

}  // namespace Vela
