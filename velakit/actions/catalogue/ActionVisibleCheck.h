#pragma once
// The catalogue entry "Object: Check visibility"; its behaviour belongs to a subsystem this build
// does not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionVisibleCheck, Object, "Check visibility", "Check visibility (object).", 2)

}  // namespace Vela
