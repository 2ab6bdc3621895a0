/*
 * Hands each light setting to a field visitor under a string name, the base component's fields
 * going first.
 */
#include "engine/render/Light.h"

#include "engine/content/FieldVisitor.h"

namespace Engine {

void Light::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("lightType", lightType);
    v.Field("color", color);
    v.Field("intensity", intensity);
    v.Field("range", range);
    v.Field("spotAngle", spotAngle);
    v.Field("shadows", shadows);
}

}  // namespace Engine
