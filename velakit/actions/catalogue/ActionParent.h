#pragma once
// The catalogue entry "Object: Set parent"; its behaviour belongs to a subsystem this build does
// not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionParent, Object, "Set parent", "Set parent (object).", 1)

}  // namespace Vela
