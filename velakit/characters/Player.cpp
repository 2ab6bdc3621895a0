#include "velakit/characters/Player.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void Player::VisitFields(Engine::FieldVisitor& v) {
    Char::VisitFields(v);
    v.Field("ID", ID);
}

}  // namespace Vela
