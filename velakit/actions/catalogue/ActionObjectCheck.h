#pragma once
// The catalogue entry "Object: Check presence"; its behaviour belongs to a subsystem this build
// does not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionObjectCheck, Object, "Check presence", "Check presence (object).", 2)

}  // namespace Vela
