/*
 * Adds the player's ID to the character fields and looks up its hotspot detector afresh on each
 * call.
 */
#include "velakit/characters/Player.h"

#include "engine/content/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "velakit/interaction/DetectHotspots.h"

namespace Vela {

void Player::VisitFields(Engine::FieldVisitor& v) {
    Char::VisitFields(v);
    v.Field("ID", ID);
}

DetectHotspots* Player::HotspotDetector() const {
    return Owner().GetComponentInChildren<DetectHotspots>();
}

}  // namespace Vela
