#pragma once
// The catalogue entry "Object: Check tag"; its behaviour belongs to a subsystem this build does not
// include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionTagCheck, Object, "Check tag", "Check tag (object).", 2)

}  // namespace Vela
