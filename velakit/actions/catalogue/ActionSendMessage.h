#pragma once
// The catalogue entry "Object: Send message"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionSendMessage, Object, "Send message",
                    "Sends a given message to a GameObject. Can be either a message commonly-used "
                    "by Velakit (Interact, TurnOn, etc) or a custom one, with an integer argument.",
                    1)

}  // namespace Vela
