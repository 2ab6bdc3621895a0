#pragma once
// The catalogue entry "Object: Add or remove"; its behaviour belongs to a subsystem this build does
// not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionInstantiate, Object, "Add or remove", "Add or remove (object).", 1)

}  // namespace Vela
