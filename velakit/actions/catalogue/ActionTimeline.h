#pragma once
// The catalogue entry "Engine: Control Timeline"; its behaviour belongs to a subsystem this build
// does not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionTimeline, Engine, "Control Timeline", "Control Timeline (engine).", 1)

}  // namespace Vela
