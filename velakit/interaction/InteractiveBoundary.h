#pragma once
// A volume the player must stand in for a hotspot (or a draggable object) to be usable: the
// trigger colliders on its object. Without a player there is no one to keep out, so it counts
// as present.

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Vela {

class InteractiveBoundary final : public Engine::Component {
public:
    /// Counts the player as present wherever it stands (set by game code or actions).
    bool forcePresence = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// True when the player stands inside one of the object's enabled colliders.
    bool PlayerIsPresent() const;
    /// True when `point` lies inside one of the object's enabled colliders.
    bool Contains(const Engine::Vector3& point) const;
};

}  // namespace Vela
