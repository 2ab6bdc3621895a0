#pragma once
// The one closed list of the list types and action kinds that content may name.

namespace Engine {
class TypeRegistry;
}

namespace Vela {

/// Registers the list components, the list asset and every action kind.
void RegisterActionTypes(Engine::TypeRegistry& registry);

}  // namespace Vela
