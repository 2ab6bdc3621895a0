#include "engine/render/MeshRenderer.h"

#include "engine/content/FieldVisitor.h"

namespace Engine {

void MeshRenderer::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("mesh", mesh);
    v.Field("color", color);
    v.Field("texture", texture);
}

}  // namespace Engine
