#pragma once
// The catalogue entry "Object: Animate"; its behaviour belongs to a subsystem this build does not
// include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionAnim, Object, "Animate", "Animate (object).", 1)

}  // namespace Vela
