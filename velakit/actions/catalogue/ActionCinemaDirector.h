#pragma once
// The catalogue entry "ThirdParty: Cinema Director"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionCinemaDirector, ThirdParty, "Cinema Director",
                    "Cinema Director (thirdparty).", 1)

}  // namespace Vela
