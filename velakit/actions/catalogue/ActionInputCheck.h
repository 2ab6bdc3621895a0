#pragma once
// Whether a button is held, an axis compares with a value, or the screen was tapped or clicked
// recently. The condition is read one frame after the action starts.

#include <string>

#include "velakit/actions/ActionCheck.h"

namespace Vela {

class ActionInputCheck : public ActionCheck {
public:
    enum class InputCheckType : int32_t {
        Button = 0,
        Axis = 1,
        SingleTapOrClick = 2,
        DoubleTapOrClick = 3,
    };
    enum class IntCondition : int32_t { EqualTo = 0, NotEqualTo = 1, LessThan = 2, MoreThan = 3 };

    std::string inputName;
    /// A `String` parameter that replaces `inputName`.
    int32_t parameterID = -1;
    InputCheckType checkType = InputCheckType::Button;
    IntCondition axisCondition = IntCondition::EqualTo;
    float axisValue = 0;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::Input; }
    std::string_view Title() const override { return "Check"; }
    std::string_view Description() const override {
        return "Queries whether or not the player is invoking a button or axis declared in the "
               "input settings.";
    }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    bool CheckCondition() override;

private:
    std::string runtimeName_;
};

}  // namespace Vela
