/*
 * Authored fields are kept apart from the hotspot resolved for a run: AssignValues fills the
 * run-time pointer and Run reads only that. Changing `hotspot` after AssignValues therefore has no
 * effect until it is called again.
 */
#pragma once
// Turns a hotspot on or off, optionally with the hotspots on its object's children.

#include <cstdint>

#include "velakit/actions/Action.h"
#include "velakit/interaction/Hotspot.h"

namespace Vela {

class ActionHotspotEnable : public Action {
public:
    enum class ChangeType : int32_t { TurnOn = 0, TurnOff = 1 };

    Engine::Ref<Hotspot> hotspot;
    int32_t constantID = 0;
    int32_t parameterID = -1;
    ChangeType changeType = ChangeType::TurnOn;
    bool affectChildren = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Hotspot; }
    std::string_view Title() const override { return "Enable or disable"; }
    std::string_view Description() const override {
        return "Turns a Hotspot on or off. To record the state of a Hotspot's enabled state so "
               "that it is restored when loading a save game, it must be given a Constant ID.";
    }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    // The change takes a single call with no waiting, so skipping can do exactly the same.
    void Skip() override { Run(); }

private:
    void Apply(Hotspot& target) const;

    // Not owned; null until AssignValues finds a hotspot.
    Hotspot* runtimeHotspot_ = nullptr;
};

}  // namespace Vela
