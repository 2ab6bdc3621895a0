#include "velakit/inventory/InventoryManager.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void InventoryManager::VisitFields(Engine::FieldVisitor& v) {
    Engine::Object::VisitFields(v);
}

}  // namespace Vela
