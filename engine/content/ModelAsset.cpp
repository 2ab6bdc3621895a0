/*
 * Stores a model file's path as a declared field and builds scene objects from it through
 * InstantiateModel.
 */
#include "engine/content/ModelAsset.h"

#include "engine/content/FieldVisitor.h"
#include "engine/content/ModelInstance.h"

namespace Engine {

void ModelAsset::VisitFields(FieldVisitor& v) {
    Object::VisitFields(v);
    v.Field("file", file);
}

SceneObject* ModelAsset::Instantiate(Transform* parent) const {
    return InstantiateModel(file, parent);
}

}  // namespace Engine
