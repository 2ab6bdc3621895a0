#pragma once
// The scene's hook for game-specific menu code (game engine object). Thin for now.

#include "engine/scene/Component.h"

namespace Vela {

class MenuSystem final : public Engine::Component {};

}  // namespace Vela
