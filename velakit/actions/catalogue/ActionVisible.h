#pragma once
// The catalogue entry "Object: Visibility"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionVisible, Object, "Visibility",
                    "Hides or shows a GameObject. Can optionally affect the GameObject's children.",
                    1)

}  // namespace Vela
