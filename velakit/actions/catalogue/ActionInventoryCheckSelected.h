/*
 * Declares a condition on the item in hand. The check method decides which setting matters: the
 * item ID, the category ID, or neither.
 */
#pragma once
// Checks which item, or item category, the player holds.

#include <cstdint>

#include "velakit/actions/ActionCheck.h"

namespace Vela {

class ActionInventoryCheckSelected : public ActionCheck {
public:
    enum class SelectedCheckMethod : int32_t {
        SpecificItem = 0,
        InSpecificCategory = 1,
        NoneSelected = 2
    };

    SelectedCheckMethod selectedCheckMethod = SelectedCheckMethod::SpecificItem;
    // Combined with parameterID in AssignValues; only SpecificItem uses the result.
    int32_t invID = 0;
    int32_t parameterID = -1;
    // Compared with the item's own binID, and read only for InSpecificCategory.
    int32_t binID = 0;
    /// With nothing held, the last selected item counts.
    bool includeLast = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Inventory; }
    std::string_view Title() const override { return "Check selected"; }
    std::string_view Description() const override {
        return "Queries whether or not the chosen item, or no item, is currently selected.";
    }
    void AssignValues(ParameterList* parameters) override;
    bool CheckCondition() override;

private:
    // Written by AssignValues and read by CheckCondition; until then it is 0, whatever invID
    // holds.
    int32_t runtimeInvID_ = 0;
};

}  // namespace Vela
