/*
 * Declares an inventory condition whose public settings pick the question, the item, the
 * comparison and the player. The two private runtime values are kept apart from the settings they
 * correspond to, so resolving parameters need not overwrite what was authored.
 */
#pragma once
// Checks whether the player carries an item, or how many items.

#include <cstdint>

#include "velakit/actions/ActionCheck.h"

namespace Vela {

class ActionInventoryCheck : public ActionCheck {
public:
    // The numbers are written out so that reordering the names does not change them; renumbering
    // would alter the meaning of a value kept as an integer.
    enum class InvCheckType : int32_t { CarryingSpecificItem = 0, NumberOfItemsCarrying = 1 };
    enum class IntCondition : int32_t { EqualTo = 0, NotEqualTo = 1, LessThan = 2, MoreThan = 3 };

    InvCheckType invCheckType = InvCheckType::CarryingSpecificItem;
    int32_t invID = 0;
    int32_t parameterID = -1;
    bool doCount = false;
    int32_t intValue = 1;
    int32_t checkParameterID = -1;
    IntCondition intCondition = IntCondition::EqualTo;
    bool setPlayer = false;
    int32_t playerID = -1;
    bool checkNumberInCategory = false;
    int32_t categoryIDToCheck = -1;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Inventory; }
    std::string_view Title() const override { return "Check"; }
    std::string_view Description() const override {
        return "Queries whether or not the player is carrying an item, or how many.";
    }
    void AssignValues(ParameterList* parameters) override;
    bool CheckCondition() override;

private:
    // Both start equal to the defaults of invID and intValue.
    int32_t runtimeInvID_ = 0;
    int32_t runtimeValue_ = 1;
};

}  // namespace Vela
