#pragma once
// A half-line from an origin along a direction (camera picking, ray casts).

#include "engine/math/Vector3.h"

namespace Engine {

struct Ray {
    Vector3 origin{};
    /// Unit length when made by the engine.
    Vector3 direction = Vector3::Forward();

    /// The point `distance` along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
