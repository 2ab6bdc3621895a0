#pragma once
// What a ray cast found.

#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class SceneObject;

struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Vector3 point{};
    Vector3 normal{};
    float distance = 0;
};

}  // namespace Engine
