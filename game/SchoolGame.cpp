#include "game/SchoolGame.h"

#include "engine/content/TypeRegistry.h"

namespace Game {

void RegisterTypes(Engine::TypeRegistry& /*registry*/) {
    // The game's scripts join this list as they are written.
}

}  // namespace Game
