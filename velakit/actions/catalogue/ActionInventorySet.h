#pragma once
// Adds an item to, removes it from, or replaces it in the player's inventory (or another
// player's, when players carry their own).

#include <cstdint>

#include "velakit/actions/Action.h"

namespace Vela {

class ActionInventorySet : public Action {
public:
    enum class InvAction : int32_t { Add = 0, Remove = 1, Replace = 2 };

    InvAction invAction = InvAction::Add;
    int32_t invID = 0;
    int32_t parameterID = -1;
    int32_t invIDReplace = 0;
    int32_t replaceParameterID = -1;
    bool setAmount = false;
    int32_t amount = 1;
    int32_t amountParameterID = -1;
    bool setPlayer = false;
    int32_t playerID = -1;
    bool addToFront = false;
    /// Remove the last selected item instead of `invID`.
    bool removeLast = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Inventory; }
    std::string_view Title() const override { return "Add or remove"; }
    std::string_view Description() const override {
        return "Adds or removes an item from the Player's inventory.";
    }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

private:
    int32_t runtimeInvID_ = 0;
    int32_t runtimeReplaceID_ = 0;
    int32_t runtimeAmount_ = 1;
};

/// The player whose inventory an action names: `playerID` when players carry their own items
/// and the action asks for one, else -1 (the active player).
int32_t InventoryTargetPlayer(bool setPlayer, int32_t playerID);

}  // namespace Vela
