#pragma once
// Passes when one of a hotspot's interactions is switched on: a use button by index, the look
// button, or an inventory button by index.

#include <cstdint>

#include "velakit/actions/ActionCheck.h"
#include "velakit/interaction/Hotspot.h"

namespace Vela {

class ActionInteractionCheck : public ActionCheck {
public:
    Engine::Ref<Hotspot> hotspot;
    int32_t constantID = 0;
    int32_t parameterID = -1;
    InteractionType interactionType = InteractionType::Use;
    int32_t number = 0;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Hotspot; }
    std::string_view Title() const override { return "Check interaction enabled"; }
    std::string_view Description() const override {
        return "Checks the enabled state of individual Interactions on a Hotspot.";
    }
    void AssignValues(ParameterList* parameters) override;
    bool CheckCondition() override;

private:
    Hotspot* runtimeHotspot_ = nullptr;
};

}  // namespace Vela
