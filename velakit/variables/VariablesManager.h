#pragma once
// The variables manager: the authored global variables, their presets and the shared pop-up
// label sets.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "velakit/variables/GVar.h"
#include "velakit/variables/PopUpLabelData.h"
#include "velakit/variables/VarPreset.h"

namespace Vela {

class VariablesManager final : public Engine::Object {
public:
    std::vector<GVar> vars;
    std::vector<VarPreset> varPresets;
    bool updateRuntime = true;
    std::vector<PopUpLabelData> popUpLabelData;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// The authored variable with that ID, or none.
    GVar* GetVariable(int32_t id);
    /// The label set with that ID; none for an ID of 0 or below or one not found.
    PopUpLabelData* GetPopUpLabelData(int32_t id);
    VarPreset* GetPreset(int32_t presetID);
};

}  // namespace Vela
