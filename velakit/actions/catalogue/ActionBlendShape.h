#pragma once
// The catalogue entry "Object: Blend shape"; its behaviour belongs to a subsystem this build does
// not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionBlendShape, Object, "Blend shape", "Blend shape (object).", 1)

}  // namespace Vela
