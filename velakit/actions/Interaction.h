#pragma once
// The kind of scene list that runs a hotspot's or an inventory item's interaction.

#include "velakit/actions/ActionList.h"

namespace Vela {

class Interaction : public ActionList {};

}  // namespace Vela
