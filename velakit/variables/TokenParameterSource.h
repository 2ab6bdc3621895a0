#pragma once
// The list parameters that text tokens ("[param:N]", "[paramval:N]", "[paramlabel:N]") read.
// A running list implements it over its own parameters and passes it to token replacement.

#include <cstdint>
#include <optional>
#include <string>

namespace Vela {

class GVar;

class TokenParameterSource {
public:
    virtual ~TokenParameterSource() = default;

    /// The value of the parameter with that ID as plain text; none when there is no such
    /// parameter.
    virtual std::optional<std::string> ParameterText(int32_t id) const = 0;
    /// The parameter's label; none when there is no such parameter.
    virtual std::optional<std::string> ParameterLabel(int32_t id) const = 0;
    /// The variable a variable-typed parameter names; none for other parameters, missing ones
    /// and variables that cannot be found.
    virtual GVar* ParameterVariable(int32_t id) const = 0;
};

}  // namespace Vela
