#pragma once
// The catalogue entry "Object: Transform"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionTransform, Object, "Transform",
                    "Transforms a GameObject over time, by or to a given amount, or towards a "
                    "Marker in the scene. The GameObject must have a Moveable script attached.",
                    1)

}  // namespace Vela
