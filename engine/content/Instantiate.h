#pragma once
// Making scene objects from templates and from live objects at run time.

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

class ObjectTemplate;
class Scene;

/// Builds the template's objects into the active scene (under `parent` when given; then into the
/// parent's scene) and runs their creation hooks. Returns the root, or nullptr (logged) when
/// nothing could be built or no scene is loaded. Content problems are logged; the objects are
/// built regardless.
SceneObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);
/// As above, at the root of `scene` (a scene other than the active one).
SceneObject* Instantiate(const ObjectTemplate& objectTemplate, Scene& scene);

/// A copy of a live object with its children and components. References inside the copied tree
/// point at the copies; references outside it stay as they were. Without a parent the copy sits
/// at the root where the original is in the world; under `parent` it keeps the original's local
/// position, rotation and scale. nullptr (logged) on failure.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);

}  // namespace Engine
