#pragma once
// The catalogue entry "Object: Fade sprite"; its behaviour belongs to a subsystem this build does
// not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionSpriteFade, Object, "Fade sprite", "Fade sprite (object).", 1)

}  // namespace Vela
