#pragma once
// How the variable actions find the variable they act on: by location, an ID that a variable
// parameter may replace, and for component variables the `Variables` component (by reference or
// constant ID, or also from the parameter).

#include <cstdint>

#include "engine/core/Object.h"
#include "velakit/actions/Action.h"
#include "velakit/variables/GVar.h"

namespace Vela {

class Variables;

struct VariableTarget {
    GVar* variable = nullptr;
    /// The component of a `Component` variable, for uploading.
    Variables* component = nullptr;

    /// Finds the variable; a local variable is never found from an action inside an asset.
    static VariableTarget Resolve(ParameterList* parameters, VariableLocation location,
                                  int32_t variableID, int32_t parameterID, Variables* variables,
                                  int32_t variablesConstantID, bool isAssetFile,
                                  bool synchronise = false);
    /// Writes the variable to its link.
    void Upload(VariableLocation location) const;
};

}  // namespace Vela
