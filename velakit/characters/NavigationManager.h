#pragma once
// Path finding on the scene's navigation mesh (game engine object). Thin for now: navigation
// arrives with the characters.

#include "engine/scene/Component.h"

namespace Vela {

class NavigationManager final : public Engine::Component {};

}  // namespace Vela
