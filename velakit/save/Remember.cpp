/*
 * Registers a remembered component's fields and restores its state without reporting errors.
 */
#include "velakit/save/Remember.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void Remember::VisitFields(Engine::FieldVisitor& v) {
    ConstantID::VisitFields(v);
    v.Field("savePrevented", savePrevented);
}

void Remember::LoadData(const std::string& text) {
    // Takes the failure reason and drops it; callers that need it use ReadData.
    std::string unread;
    ReadData(text, unread);
}

}  // namespace Vela
