/*
 * Decides whether the player is inside the object's volume by testing its position against each
 * enabled collider until one contains it.
 */
#include "velakit/interaction/InteractiveBoundary.h"

#include "engine/content/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "velakit/characters/Player.h"
#include "velakit/core/KickStarter.h"

namespace Vela {

void InteractiveBoundary::VisitFields(Engine::FieldVisitor& v) {
    Engine::Component::VisitFields(v);
    v.Field("forcePresence", forcePresence);
}

bool InteractiveBoundary::PlayerIsPresent() const {
    // Comes first, so a forced presence holds even when the object is inactive.
    if (forcePresence) {
        return true;
    }
    const Player* player = KickStarter::player();
    return player == nullptr || Contains(player->Position());
}

bool InteractiveBoundary::Contains(const Engine::Vector3& point) const {
    // An inactive object contains no point, whatever its colliders say.
    if (!Owner().ActiveInHierarchy()) {
        return false;
    }
    for (const auto& component : Owner().Components()) {
        const auto* collider = dynamic_cast<const Engine::Collider*>(component.get());
        // Colliders add up: being inside one is enough.
        if (collider != nullptr && collider->Enabled() && collider->ContainsPoint(point)) {
            return true;
        }
    }
    return false;
}

}  // namespace Vela
