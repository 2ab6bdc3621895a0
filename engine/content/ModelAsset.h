#pragma once
// A model file as a resource: `{"type": "ModelAsset", "file": "models/crate.gltf"}` under
// Resources/, loaded with Assets().Load<ModelAsset>(path) and built into scenes.

#include <string>

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

class ModelAsset final : public Object {
public:
    /// The model file, from the content folder.
    std::string file;

    void VisitFields(FieldVisitor& v) override;

    /// Builds the model's nodes as scene objects with mesh renderers (InstantiateModel).
    SceneObject* Instantiate(Transform* parent = nullptr) const;
};

}  // namespace Engine
