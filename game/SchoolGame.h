#pragma once
// The school game's own types.

namespace Engine {
class TypeRegistry;
}

namespace Game {

/// Registers the game's scripts (components) in one list.
void RegisterTypes(Engine::TypeRegistry& registry);

}  // namespace Game
