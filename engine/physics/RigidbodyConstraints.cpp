/*
 * Hands each freeze flag to the visitor under its own name, so position and rotation axes stay
 * independent of one another.
 */
#include "engine/physics/RigidbodyConstraints.h"

#include "engine/content/FieldVisitor.h"

namespace Engine {

void RigidbodyConstraints::VisitFields(FieldVisitor& v) {
    v.Field("freezePositionX", freezePositionX);
    v.Field("freezePositionY", freezePositionY);
    v.Field("freezePositionZ", freezePositionZ);
    v.Field("freezeRotationX", freezeRotationX);
    v.Field("freezeRotationY", freezeRotationY);
    v.Field("freezeRotationZ", freezeRotationZ);
}

}  // namespace Engine
