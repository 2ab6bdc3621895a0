#pragma once
// The catalogue entry "ThirdParty: PlayMaker"; its behaviour belongs to a subsystem this build does
// not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionPlayMaker, ThirdParty, "PlayMaker", "PlayMaker (thirdparty).", 1)

}  // namespace Vela
