#pragma once
// Remembers whether the object's collider is on.

#include "velakit/save/RememberColliderState.h"
#include "velakit/save/RememberData.h"

namespace Vela {

class RememberCollider final : public RememberColliderState<ColliderData> {};

}  // namespace Vela
