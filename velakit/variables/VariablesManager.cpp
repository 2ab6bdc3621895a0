/*
 * Stores the authored variables, presets and label sets, and finds them by linear search, the
 * first match winning. Results point into the vectors, so adding or removing elements can
 * invalidate them. Unlike the component lookups, GetVariable downloads nothing.
 */
#include "velakit/variables/VariablesManager.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void VariablesManager::VisitFields(Engine::FieldVisitor& v) {
    Engine::Object::VisitFields(v);
    v.Field("vars", vars);
    v.Field("varPresets", varPresets);
    v.Field("updateRuntime", updateRuntime);
    v.Field("popUpLabelData", popUpLabelData);
}

GVar* VariablesManager::GetVariable(int32_t id) {
    for (GVar& variable : vars) {
        if (variable.id == id) {
            return &variable;
        }
    }
    return nullptr;
}

PopUpLabelData* VariablesManager::GetPopUpLabelData(int32_t id) {
    // Sets stored with such an ID are unreachable. GetPreset has no such check, since preset IDs
    // start at 0.
    if (id <= 0) {
        return nullptr;
    }
    for (PopUpLabelData& data : popUpLabelData) {
        if (data.id == id) {
            return &data;
        }
    }
    return nullptr;
}

VarPreset* VariablesManager::GetPreset(int32_t presetID) {
    for (VarPreset& preset : varPresets) {
        if (preset.ID == presetID) {
            return &preset;
        }
    }
    return nullptr;
}

}  // namespace Vela
