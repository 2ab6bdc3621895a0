#pragma once
// A navigation mesh of the scene. It registers itself with the state handler while enabled. Thin
// for now: navigation arrives with the characters.

#include "engine/scene/Component.h"

namespace Vela {

class NavMeshBase final : public Engine::Component {
public:
    /// Makes the mesh ignore collisions with the scene's colliders.
    void IgnoreCollisions() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vela
