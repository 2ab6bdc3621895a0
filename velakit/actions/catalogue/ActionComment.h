#pragma once
// Logs a text, with its tokens replaced, as info, a warning or an error.

#include <string>

#include "velakit/actions/Action.h"

namespace Vela {

class ActionComment : public Action {
public:
    enum class VelaLogType : int32_t { No = 0, AsInfo = 1, AsWarning = 2, AsError = 3 };

    std::string commentText;
    VelaLogType velaLogType = VelaLogType::AsInfo;
    /// Run-time: `commentText` with its tokens replaced.
    std::string convertedText;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::ActionList; }
    std::string_view Title() const override { return "Comment"; }
    std::string_view Description() const override { return "Prints a comment for debug purposes."; }
    void AssignParentList(ActionList* list) override { parentList_ = list; }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

private:
    Engine::Ref<ActionList> parentList_;
};

}  // namespace Vela
