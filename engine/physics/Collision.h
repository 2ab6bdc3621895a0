#pragma once
// A contact between two solid colliders, as one of them hears of it.

#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class SceneObject;

struct Collision {
    /// The other collider, its object and its body (nullptr for a static collider).
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Rigidbody* rigidbody = nullptr;
    /// The deepest point of the contact, in world space.
    Vector3 point{};
    /// The contact normal, pointing from the other collider toward this one.
    Vector3 normal{};
    /// How fast the two surfaces met at the point, before the contact was resolved.
    float relativeSpeed = 0;
};

}  // namespace Engine
