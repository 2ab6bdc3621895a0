/*
 * Saves and restores the values of the Variables component on the same object. Saving downloads
 * each variable before turning the list into text; loading reads the text into the existing
 * variables, then uploads and backs up each one. Without that component, saving still writes a
 * record with default contents, and loading changes nothing.
 */
#include "velakit/variables/RememberVariables.h"

#include "engine/scene/SceneObject.h"
#include "velakit/save/RememberData.h"
#include "velakit/save/VariablesText.h"
#include "velakit/variables/Variables.h"

namespace Vela {

std::string RememberVariables::SaveData() {
    VariablesData record;
    if (Variables* variables = GetComponent<Variables>()) {
        for (GVar& variable : variables->vars) {
            // Fetches current values first, as the text below is built from what the list holds.
            variable.Download(VariableLocation::Component, variables);
        }
        record.variablesData =
            VariablesText::CreateVariablesData(variables->vars, false, VariableLocation::Component);
    }
    return WriteRecord(record);
}

bool RememberVariables::ReadData(const std::string& text, std::string& error) {
    return ReadRecord<VariablesData>(text, error, [this](const VariablesData& record) {
        Variables* variables = GetComponent<Variables>();
        if (variables == nullptr) {
            return;
        }
        // Objects the variables name are looked for among this object's own scene first, so a
        // sub-scene's variables find the sub-scene's objects.
        VariablesText::UnloadVariablesData(record.variablesData, variables->vars, false,
                                           VariableLocation::Component, Owner().GetScene());
        for (GVar& variable : variables->vars) {
            // Passes the restored value outward, then makes it the new backup, so the backup
            // matches the loaded state.
            variable.Upload(VariableLocation::Component, variables);
            variable.BackupValue();
        }
        // Set last, once every variable has its loaded value.
        variables->SetLoadedSaveData(true);
    });
}

}  // namespace Vela
