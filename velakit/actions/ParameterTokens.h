#pragma once
// A list's parameters as text tokens read them ("[param:N]", "[paramval:N]", "[paramlabel:N]").

#include <cstdint>
#include <optional>
#include <string>

#include "velakit/actions/ActionParameter.h"
#include "velakit/variables/TokenParameterSource.h"

namespace Vela {

class ParameterTokens final : public TokenParameterSource {
public:
    /// `parameters` may be none: every token then names nothing.
    explicit ParameterTokens(std::vector<ActionParameter>* parameters) : parameters_(parameters) {}

    std::optional<std::string> ParameterText(int32_t id) const override;
    /// The text shown for the value (an item's or variable's label, for instance).
    std::optional<std::string> ParameterLabel(int32_t id) const override;
    GVar* ParameterVariable(int32_t id) const override;

private:
    std::vector<ActionParameter>* parameters_;
};

}  // namespace Vela
