#include "velakit/effects/RememberVisibility.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void RememberVisibility::VisitFields(Engine::FieldVisitor& v) {
    RememberRecord<VisibilityData, RememberOnOff>::VisitFields(v);
    v.Field("affectChildren", affectChildren);
    v.Field("saveColour", saveColour);
}

}  // namespace Vela
