#pragma once
// Switches one of a hotspot's interactions on or off: a use button by index, the look button, or
// an inventory button by index.

#include <cstdint>

#include "velakit/actions/Action.h"
#include "velakit/interaction/Hotspot.h"

namespace Vela {

class ActionInteraction : public Action {
public:
    enum class ChangeType : int32_t { Enable = 0, Disable = 1 };

    Engine::Ref<Hotspot> hotspot;
    int32_t constantID = 0;
    int32_t parameterID = -1;
    ChangeType changeType = ChangeType::Enable;
    InteractionType interactionType = InteractionType::Use;
    /// Index into the use or inventory buttons.
    int32_t number = 0;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Hotspot; }
    std::string_view Title() const override { return "Change interaction"; }
    std::string_view Description() const override {
        return "Enables and disables individual Interactions on a Hotspot.";
    }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

private:
    Hotspot* runtimeHotspot_ = nullptr;
};

}  // namespace Vela
