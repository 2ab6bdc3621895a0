/*
 * Finds the scene's lighting settings by walking the world's objects on each request. No pointer
 * is kept between calls, so enabling, disabling or deactivating a component shows at the next
 * query.
 */
#include "engine/render/RenderSettings.h"

#include "engine/content/FieldVisitor.h"
#include "engine/scene/SceneWorld.h"

namespace Engine {

void RenderSettings::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("ambientColor", ambientColor);
    v.Field("fog", fog);
    v.Field("fogColor", fogColor);
    v.Field("fogStart", fogStart);
    v.Field("fogEnd", fogEnd);
}

const RenderSettings* RenderSettings::Current() {
    const RenderSettings* settings = nullptr;
    SceneWorld::Get().ForEachObject([&settings](SceneObject& object) {
        // The callback returns nothing and so cannot end the walk. The null test keeps the first
        // match and lets later objects pass cheaply.
        if (settings == nullptr && object.ActiveInHierarchy()) {
            if (const auto* s = object.GetComponent<RenderSettings>();
                s != nullptr && s->Enabled()) {
                settings = s;
            }
        }
    });
    return settings;
}

Color RenderSettings::CurrentAmbient() {
    const RenderSettings* settings = Current();
    return settings != nullptr ? settings->ambientColor : kDefaultAmbient;
}

}  // namespace Engine
