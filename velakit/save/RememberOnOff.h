#pragma once
// The remembered components whose object starts on or off: on creation, while the game runs and
// before any saved state was put in, they apply their start state; once a record has been
// applied (`loadedData`) a later creation leaves the restored state alone.

#include "velakit/save/Remember.h"

namespace Vela {

class RememberOnOff : public Remember {
public:
    Vela_OnOff startState = Vela_OnOff::On;
    /// Set once saved state was applied.
    bool loadedData = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    /// Turns what the component remembers on or off; the base remembers nothing to turn.
    virtual void ApplyStartState(bool /*isOn*/) {}
};

}  // namespace Vela
