#include "velakit/input/CursorManager.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void CursorManager::VisitFields(Engine::FieldVisitor& v) {
    Engine::Object::VisitFields(v);
    v.Field("cursorRendering", cursorRendering);
}

}  // namespace Vela
