#pragma once
// Gives the global or the scene's local variables the values of one of their presets.

#include "velakit/actions/Action.h"
#include "velakit/variables/GVar.h"

namespace Vela {

class ActionVarPreset : public Action {
public:
    VariableLocation location = VariableLocation::Global;
    int32_t presetID = 0;
    /// Leave variables linked to the options untouched.
    bool ignoreOptionLinked = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::Variable; }
    std::string_view Title() const override { return "Assign preset"; }
    std::string_view Description() const override {
        return "Bulk-assigns all Global Variables to a value pre-defined in the Variables "
               "Manager.";
    }
    float Run() override;
};

}  // namespace Vela
