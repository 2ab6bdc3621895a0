#pragma once
// Joints tie a rigid body on their own object to another body, or to the world.
//
// A joint joins the simulation at the first physics step after it is enabled while its object's
// Rigidbody (and the connected one, if any) is simulated; the bodies' places at that moment are
// its rest pose. Its connected body and anchor are read then; limits, motors and the break force
// are read again every step. While either body is disabled the joint lets go and joins again
// when both are back; when the connected body is destroyed the joint is gone for good.

#include <cstdint>
#include <limits>

#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class JointKind : int32_t { Hinge = 0, Slider = 1, Fixed = 2 };

/// What the physics world needs to know of a joint, in its own object's local space.
struct JointSettings {
    JointKind kind = JointKind::Fixed;
    Vector3 axis = Vector3::Up();
    bool useLimits = false;
    float lowerLimit = 0;  ///< degrees for a hinge, distance for a slider
    float upperLimit = 0;
    bool useMotor = false;
    float motorTargetVelocity = 0;  ///< degrees per second
    float motorForce = 0;
    bool operator==(const JointSettings&) const = default;
};

class Joint : public Component {
public:
    /// The other body; none ties the joint to the world.
    Ref<Rigidbody> connectedBody;
    /// The joint's point, in its object's local space.
    Vector3 anchor{};
    /// The reaction force, along any one constrained direction, that breaks the joint; infinity
    /// (or the largest float) never breaks.
    float breakForce = std::numeric_limits<float>::infinity();

    /// True once the joint broke; it stays broken until it is disabled and enabled again.
    bool IsBroken() const;
    /// True while the joint holds its bodies in the simulation.
    bool IsJoined() const;
    virtual JointSettings Settings() const = 0;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// The joint's free coordinate as the simulation has it (0 while not joined).
    float Coordinate() const;
};

}  // namespace Engine
