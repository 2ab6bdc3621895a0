#pragma once
// The catalogue entry "Object: Highlight"; its behaviour belongs to a subsystem this build does not
// include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionHighlight, Object, "Highlight", "Highlight (object).", 1)

}  // namespace Vela
