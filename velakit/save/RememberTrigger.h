#pragma once
// Remembers whether the object's trigger volume (its collider) is on.

#include "velakit/save/RememberColliderState.h"
#include "velakit/save/RememberData.h"

namespace Vela {

class RememberTrigger final : public RememberColliderState<TriggerData> {};

}  // namespace Vela
