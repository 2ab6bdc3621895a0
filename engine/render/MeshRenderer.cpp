/*
 * Passes the mesh, colour, texture and model settings to a field visitor after the base
 * component's fields.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/content/FieldVisitor.h"

namespace Engine {

void MeshRenderer::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("mesh", mesh);
    v.Field("color", color);
    v.Field("texture", texture);
    v.Field("model", model);
    v.Field("modelMesh", modelMesh);
}

}  // namespace Engine
