#pragma once
// Models in a scene: a model file's node hierarchy built as scene objects whose mesh renderers
// draw the model's meshes.

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

/// Builds the model file at `path` (from the content folder, "models/crate.gltf") into the
/// active scene, under `parent` when given: one object named after the file holds an object per
/// node, in the model's hierarchy, each node with a mesh carrying a MeshRenderer of it. Returns
/// that object, or nullptr (logged) when the file cannot be read.
SceneObject* InstantiateModel(const std::string& path, Transform* parent = nullptr);

}  // namespace Engine
