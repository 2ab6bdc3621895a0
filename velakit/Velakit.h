#pragma once
// The framework's entry points for a game: its one list of registered types.

namespace Engine {
class TypeRegistry;
}

namespace Vela {

/// Registers every component, data asset and action type of the framework, in one list.
void RegisterTypes(Engine::TypeRegistry& registry);

}  // namespace Vela
