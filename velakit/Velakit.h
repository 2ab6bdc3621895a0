#pragma once
// The framework's entry points for a game: its one list of registered types.

namespace Engine {
class TypeRegistry;
}

namespace Vela {

/// Registers every component, data asset and action type of the framework, in one list.
void RegisterTypes(Engine::TypeRegistry& registry);

/// Registers the engine's and the framework's types into the shared registry unless they are
/// there already (for tools, tests and benchmarks that may start several runtimes).
void RegisterTypesOnce();

}  // namespace Vela
