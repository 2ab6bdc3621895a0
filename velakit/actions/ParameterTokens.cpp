/*
 * Answers a text token by finding the parameter with its ID and returning that parameter's value
 * text, label or variable.
 */
#include "velakit/actions/ParameterTokens.h"

#include "velakit/actions/Action.h"

namespace Vela {

// An unknown ID gives nullopt, which a caller can tell apart from a parameter whose text is empty.
std::optional<std::string> ParameterTokens::ParameterText(int32_t id) const {
    if (const ActionParameter* p = Action::GetParameterWithID(parameters_, id)) {
        return p->GetValueAsString();
    }
    return std::nullopt;
}

std::optional<std::string> ParameterTokens::ParameterLabel(int32_t id) const {
    if (const ActionParameter* p = Action::GetParameterWithID(parameters_, id)) {
        return p->GetLabel();
    }
    return std::nullopt;
}

GVar* ParameterTokens::ParameterVariable(int32_t id) const {
    const ActionParameter* p = Action::GetParameterWithID(parameters_, id);
    return p != nullptr ? p->GetVariable() : nullptr;
}

}  // namespace Vela
