#pragma once
// Remembers whether an object is shown (its mesh renderer, and with `affectChildren` its
// children's) and, with `saveColour`, the renderer's colour. Fades and tint maps have no state to
// keep yet: their fields stay at their defaults until the sprite faders and tint maps arrive.

#include <string>

#include "velakit/save/RememberOnOff.h"

namespace Vela {

class RememberVisibility final : public RememberOnOff {
public:
    /// Also show or hide the children's renderers.
    bool affectChildren = false;
    /// Keep the renderer's colour.
    bool saveColour = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    std::string SaveData() override;
    bool ReadData(const std::string& text, std::string& error) override;

protected:
    void ApplyStartState(bool isOn) override;
};

}  // namespace Vela
