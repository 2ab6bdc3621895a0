#include "velakit/variables/VariablesManager.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void VariablesManager::VisitFields(Engine::FieldVisitor& v) {
    Engine::Object::VisitFields(v);
}

}  // namespace Vela
