#include "velakit/actions/ActionsManager.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void ActionsManager::VisitFields(Engine::FieldVisitor& v) {
    Engine::Object::VisitFields(v);
}

}  // namespace Vela
