#include "velakit/menus/MenuManager.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void MenuManager::VisitFields(Engine::FieldVisitor& v) {
    Engine::Object::VisitFields(v);
}

}  // namespace Vela
