#pragma once
// The list fixture with what parameter tests build on: typed parameters and numbered objects.

#include <cstdint>
#include <string>

#include "engine/scene/SceneObject.h"
#include "tests/velakit/actions/ListFixture.h"
#include "velakit/actions/ActionParameter.h"
#include "velakit/save/ConstantID.h"

namespace VelaTest {

/// A parameter with that ID and type, its value fields at their defaults.
inline Vela::ActionParameter Typed(int32_t id, Vela::ParameterType type) {
    Vela::ActionParameter p(id);
    p.parameterType = type;
    return p;
}

class ParameterFixture : public ListFixture {
protected:
    /// A scene object carrying a constant ID.
    Engine::SceneObject* WithConstantID(const std::string& name, int32_t id) {
        Engine::SceneObject* object = World().CreateObject(name);
        object->AddComponent<Vela::ConstantID>()->SetConstantID(id);
        return object;
    }
};

}  // namespace VelaTest
