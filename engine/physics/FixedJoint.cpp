/*
 * Reports the fixed joint kind, leaving every other setting at its default.
 */
#include "engine/physics/FixedJoint.h"

namespace Engine {

JointSettings FixedJoint::Settings() const {
    JointSettings s;
    s.kind = JointKind::Fixed;
    return s;
}

}  // namespace Engine
