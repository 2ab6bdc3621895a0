/*
 * Visits the base action's fields first, then the number of outputs.
 */
#include "velakit/actions/catalogue/ActionParallel.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void ActionParallel::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("numSockets", numSockets);
}

}  // namespace Vela
