#pragma once
// The catalogue entry "Object: Record transform"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionTransformRecord, Object, "Record transform",
                    "Records the transform values of a GameObject.", 1)

}  // namespace Vela
