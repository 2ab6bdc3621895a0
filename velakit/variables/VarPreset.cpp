/*
 * Keeps a preset's values matched by ID to a list of variables. The constructor settles the
 * preset's own ID, then fills the empty list through the list form of UpdateCollection, which adds
 * and drops entries but never refreshes one. Refreshing takes the single-variable form.
 */
#include "velakit/variables/VarPreset.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "velakit/variables/GVar.h"

namespace Vela {

VarPreset::VarPreset(const std::vector<GVar>& variables, const std::vector<VarPreset>& existing) {
    // A pass that moved the ID needs another, since an entry already passed may hold the new
    // number: with existing IDs 1 and 0, the passes go 0 to 1, 1 to 2, then find 2 free.
    for (bool taken = true; taken;) {
        taken = false;
        for (const VarPreset& other : existing) {
            if (other.ID == ID) {
                ++ID;
                taken = true;
            }
        }
    }
    UpdateCollection(variables);
}

void VarPreset::VisitFields(Engine::FieldVisitor& v) {
    v.Field("label", label);
    v.Field("ID", ID);
    v.Field("presetValues", presetValues);
}

void VarPreset::UpdateCollection(const std::vector<GVar>& variables) {
    std::erase_if(presetValues, [&variables](const PresetValue& value) {
        return std::none_of(variables.begin(), variables.end(),
                            [&value](const GVar& variable) { return variable.id == value.id; });
    });
    for (const GVar& variable : variables) {
        if (GetPresetValue(variable.id) == nullptr) {
            presetValues.emplace_back(variable);
        }
    }
}

void VarPreset::UpdateCollection(const GVar& variable) {
    for (PresetValue& value : presetValues) {
        if (value.id == variable.id) {
            value = PresetValue(variable);
            return;
        }
    }
    presetValues.emplace_back(variable);
}

// The pointer leads into presetValues, so either UpdateCollection can invalidate it.
const PresetValue* VarPreset::GetPresetValue(int32_t variableID) const {
    for (const PresetValue& value : presetValues) {
        if (value.id == variableID) {
            return &value;
        }
    }
    return nullptr;
}

}  // namespace Vela
