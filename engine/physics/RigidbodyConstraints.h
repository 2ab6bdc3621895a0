#pragma once
// The world axes a rigid body may not move along or turn about.

namespace Engine {

class FieldVisitor;

struct RigidbodyConstraints {
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    /// Every position axis frozen or free.
    void FreezePosition(bool frozen) {
        freezePositionX = freezePositionY = freezePositionZ = frozen;
    }
    /// Every rotation axis frozen or free.
    void FreezeRotation(bool frozen) {
        freezeRotationX = freezeRotationY = freezeRotationZ = frozen;
    }
    void VisitFields(FieldVisitor& visitor);
    bool operator==(const RigidbodyConstraints&) const = default;
};

}  // namespace Engine
