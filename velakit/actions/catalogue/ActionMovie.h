#pragma once
// The catalogue entry "Engine: Play movie clip"; its behaviour belongs to a subsystem this build
// does not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionMovie, Engine, "Play movie clip", "Play movie clip (engine).", 1)

}  // namespace Vela
