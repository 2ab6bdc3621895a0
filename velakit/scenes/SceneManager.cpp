/*
 * Forwards field visiting to the base object and adds no fields.
 */
#include "velakit/scenes/SceneManager.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void SceneManager::VisitFields(Engine::FieldVisitor& v) {
    Engine::Object::VisitFields(v);
}

}  // namespace Vela
