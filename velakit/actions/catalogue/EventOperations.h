#pragma once
// The named operations that "Call event" actions may invoke on a scene object. Components
// register theirs explicitly (a name and what it does to the object it is called on), so
// authored content can bind an object and an operation name without any reflection.

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class SceneObject;
}

namespace Vela {

class EventOperations {
public:
    using Operation = std::function<void(Engine::SceneObject& target)>;

    /// Registers or replaces an operation by name.
    static void Register(const std::string& name, Operation operation);
    static void Unregister(const std::string& name);
    /// The operation of that name, or none.
    static const Operation* Find(std::string_view name);
};

}  // namespace Vela
