#include "velakit/Velakit.h"

#include "engine/content/TypeRegistry.h"

namespace Vela {

void RegisterTypes(Engine::TypeRegistry& /*registry*/) {
    // The framework's types join this list as they are written.
}

}  // namespace Vela
