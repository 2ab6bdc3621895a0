#pragma once
// The catalogue entry "Engine: Change timescale"; its behaviour belongs to a subsystem this build
// does not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionTimescale, Engine, "Change timescale", "Change timescale (engine).", 1)

}  // namespace Vela
