#pragma once
// A light for the renderer's shading. Directional lights shine along their transform's Forward;
// point lights shine from their position and fade out at `range`; spot lights shine from their
// position along Forward inside a cone of `spotAngle`, and fade out at `range` too.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class LightType : int32_t { Directional = 0, Point = 1, Spot = 2 };

class Light : public Component {
public:
    LightType lightType = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    /// Point and spot lights: distance at which the light has faded to nothing.
    float range = 10.0f;
    /// Spot lights: the full angle of the cone in degrees; the edge softens over its outer
    /// fifth.
    float spotAngle = 30.0f;
    /// Whether the light casts shadows (directional and spot lights; the renderer gives shadows
    /// to the first few such lights and says so once when there are more).
    bool shadows = false;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace Engine
