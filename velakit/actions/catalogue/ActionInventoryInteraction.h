/*
 * Declares an action that enables or disables one interaction on the carried instances of an item.
 * Its settings name the item, the kind of interaction and the new state.
 */
#pragma once
// Switches one interaction of every carried instance of an item on or off.

#include <cstdint>

#include "velakit/actions/Action.h"

namespace Vela {

class ActionInventoryInteraction : public Action {
public:
    enum class InvInteractionType : int32_t { Standard = 0, Combine = 1 };
    enum class ChangeType : int32_t { Enable = 0, Disable = 1 };

    int32_t invID = 0;
    int32_t parameterID = -1;
    InvInteractionType invInteractionType = InvInteractionType::Standard;
    // Looked up among the standard or the combine interactions, depending on invInteractionType,
    // so the same number can mean two different things.
    int32_t interactionID = 0;
    ChangeType changeType = ChangeType::Enable;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Inventory; }
    std::string_view Title() const override { return "Change interaction"; }
    std::string_view Description() const override {
        return "Enables and disables individual Interactions on an Inventory item.";
    }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

private:
    // The ID Run searches for, filled by AssignValues from invID and parameterID.
    int32_t runtimeInvID_ = 0;
};

}  // namespace Vela
