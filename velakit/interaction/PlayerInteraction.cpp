#include "velakit/interaction/PlayerInteraction.h"

namespace Vela {

void PlayerInteraction::DeselectHotspot(bool /*isInstant*/) {}

}  // namespace Vela
