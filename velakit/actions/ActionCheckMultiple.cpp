#include "velakit/actions/ActionCheckMultiple.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void ActionCheckMultiple::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("numSockets", numSockets);
}

}  // namespace Vela
