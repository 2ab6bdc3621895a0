#pragma once
// Moves the player by the settings' movement method (game engine object). Thin for now: movement
// arrives with the characters.

#include "engine/scene/Component.h"

namespace Vela {

class PlayerMovement final : public Engine::Component {
public:
    void UpdatePlayerMovement() {}
};

}  // namespace Vela
