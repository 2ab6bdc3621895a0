#pragma once
// Waits a number of seconds of game time; a negative time waits for the end of the frame.

#include "velakit/actions/Action.h"

namespace Vela {

class ActionPause : public Action {
public:
    float timeToPause = 0;
    /// A `Float` parameter that replaces `timeToPause`.
    int32_t parameterID = -1;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::Engine; }
    std::string_view Title() const override { return "Wait"; }
    std::string_view Description() const override { return "Waits a set time before continuing."; }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

private:
    float runtimeTime_ = 0;
};

}  // namespace Vela
