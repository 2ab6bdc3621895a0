#pragma once
// A light for the renderer's diffuse shading. Directional lights shine along their transform's
// Forward; point lights shine from their position and fade out at `range`.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class LightType : int32_t { Directional = 0, Point = 1 };

class Light : public Component {
public:
    LightType lightType = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    /// Point lights: distance at which the light has faded to nothing.
    float range = 10.0f;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace Engine
