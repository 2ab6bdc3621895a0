#include "velakit/dialogue/SpeechManager.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void SpeechManager::VisitFields(Engine::FieldVisitor& v) {
    Engine::Object::VisitFields(v);
}

}  // namespace Vela
