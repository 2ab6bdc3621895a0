#include "velakit/save/Remember.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void Remember::VisitFields(Engine::FieldVisitor& v) {
    ConstantID::VisitFields(v);
    v.Field("savePrevented", savePrevented);
}

}  // namespace Vela
