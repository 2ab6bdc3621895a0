#pragma once
// One variable's value as a preset holds it.

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace Engine {
class FieldVisitor;
}

namespace Vela {

class GVar;

struct PresetValue {
    int32_t id = 0;
    int32_t val = 0;
    float floatVal = 0;
    std::string textVal;
    Engine::Vector3 vector3Val;
    Engine::Ref<Engine::Object> gameObjectVal;

    PresetValue() = default;
    /// Copies the variable's ID and value.
    explicit PresetValue(const GVar& variable);

    void VisitFields(Engine::FieldVisitor& visitor);
};

}  // namespace Vela
