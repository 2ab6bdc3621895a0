#include "velakit/input/PlayerInput.h"

namespace Vela {

bool PlayerInput::IsInConversation(bool /*alsoPendingOption*/) const {
    return inConversation;
}

void PlayerInput::UpdateDirectInput(bool /*isInGameplay*/) {}

}  // namespace Vela
