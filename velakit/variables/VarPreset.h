#pragma once
// A named set of values for a list of variables, applied in one go.

#include <cstdint>
#include <string>
#include <vector>

#include "velakit/variables/PresetValue.h"

namespace Vela {

class GVar;

class VarPreset {
public:
    std::string label = "New preset";
    int32_t ID = 0;
    std::vector<PresetValue> presetValues;

    VarPreset() = default;
    /// A preset with the first ID from 0 upward that no preset in `existing` uses, holding the
    /// current values of `variables`.
    VarPreset(const std::vector<GVar>& variables, const std::vector<VarPreset>& existing);

    void VisitFields(Engine::FieldVisitor& visitor);

    /// Adds a value for each variable the preset lacks and drops values of variables that are
    /// gone; kept values stay as they are.
    void UpdateCollection(const std::vector<GVar>& variables);
    /// Replaces the value of that variable's ID (adding it when absent) with its current value.
    void UpdateCollection(const GVar& variable);
    /// The value for that variable ID, or none.
    const PresetValue* GetPresetValue(int32_t variableID) const;
};

}  // namespace Vela
