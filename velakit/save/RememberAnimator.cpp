/*
 * Adds the animator's two settings to the visited fields, after those of the RememberRecord base.
 */
#include "velakit/save/RememberAnimator.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void RememberAnimator::VisitFields(Engine::FieldVisitor& v) {
    RememberRecord<AnimatorData>::VisitFields(v);
    v.Field("saveController", saveController);
    v.Field("setDefaultParameterValues", setDefaultParameterValues);
}

}  // namespace Vela
