#pragma once
// Holds its body in place against the connected body (or the world) until it breaks.

#include "engine/physics/Joint.h"

namespace Engine {

class FixedJoint final : public Joint {
public:
    JointSettings Settings() const override;
};

}  // namespace Engine
