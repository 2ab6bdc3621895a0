#pragma once
// The actions manager: the authored settings of the action catalogue.

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "velakit/actions/ActionEnums.h"

namespace Vela {

class ActionsManager final : public Engine::Object {
public:
    /// When running actions print their comments.
    ActionCommentLogging actionCommentLogging = ActionCommentLogging::Never;
    /// The registered class of the action a new list starts with.
    std::string defaultClass = "ActionPause";

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// The action kind as authoring tools and printed comments show it: "Category: Title".
    static std::string TypeLabel(ActionCategory category, std::string_view title);
};

}  // namespace Vela
