#pragma once
// The base of the framework's characters. It registers itself with the state handler while
// enabled. Characters are not specified further: this is what the rest of the framework calls.

#include "engine/scene/Component.h"

namespace Vela {

class Char : public Engine::Component {
public:
    virtual void _Update() {}
    virtual void _LateUpdate() {}
    virtual void _FixedUpdate() {}
    /// Stops following its path.
    virtual void EndPath() {}
    /// Stops moving (and turning, when `haltTurning`).
    virtual void Halt(bool haltTurning = true);
    virtual bool IsPlayer() const { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vela
