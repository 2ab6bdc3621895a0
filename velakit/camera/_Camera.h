#pragma once
// The base of the game cameras that the main camera follows. It registers itself with the state
// handler while enabled. Thin for now: cameras arrive with their own subsystem.

#include "engine/scene/Component.h"

namespace Vela {

class _Camera : public Engine::Component {
public:
    virtual void _Update() {}
    /// Points the camera at its target again (after the player changes).
    virtual void ResetTarget() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vela
