#pragma once
// The catalogue entry "Input: QTE"; its behaviour belongs to a subsystem this build does not
// include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionQTE, Input, "QTE", "QTE (input).", 2)

}  // namespace Vela
