#pragma once
// Quick-time events in the scene (game engine object). Thin for now.

#include "engine/scene/Component.h"

namespace Vela {

class PlayerQTE final : public Engine::Component {
public:
    void UpdateQTE() {}
};

}  // namespace Vela
