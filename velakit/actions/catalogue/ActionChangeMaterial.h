#pragma once
// The catalogue entry "Object: Change material"; its behaviour belongs to a subsystem this build
// does not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionChangeMaterial, Object, "Change material", "Change material (object).", 1)

}  // namespace Vela
