#pragma once
// Compares the number of slots a menu element shows now (an inventory box's items, a saves
// list's saves) with a number.

#include <cstdint>
#include <string>

#include "velakit/actions/ActionCheck.h"

namespace Vela {

class ActionMenuSlotCheck : public ActionCheck {
public:
    enum class IntCondition : int32_t { EqualTo = 0, NotEqualTo = 1, LessThan = 2, MoreThan = 3 };

    std::string menuName;
    int32_t menuParameterID = -1;
    std::string elementName;
    int32_t elementParameterID = -1;
    int32_t numToCheck = 0;
    int32_t numToCheckParameterID = -1;
    IntCondition intCondition = IntCondition::EqualTo;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Menu; }
    std::string_view Title() const override { return "Check num slots"; }
    std::string_view Description() const override {
        return "Queries the number of slots on a given menu element.";
    }
    void AssignValues(ParameterList* parameters) override;
    bool CheckCondition() override;

private:
    std::string runtimeMenu_;
    std::string runtimeElement_;
    int32_t runtimeNum_ = 0;
};

}  // namespace Vela
