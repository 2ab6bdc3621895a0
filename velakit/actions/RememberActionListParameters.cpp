/*
 * Saves and restores the parameter values of the action list on the same object, as one string
 * within a record.
 */
#include "velakit/actions/RememberActionListParameters.h"

#include "engine/scene/SceneObject.h"
#include "velakit/actions/ActionList.h"
#include "velakit/save/RememberData.h"

namespace Vela {

std::string RememberActionListParameters::SaveData() {
    ActionListParamData record;
    if (ActionList* list = GetComponent<ActionList>()) {
        record.paramData = list->GetParameterData();
    }
    return WriteRecord(record);
}

bool RememberActionListParameters::ReadData(const std::string& text, std::string& error) {
    return ReadRecord<ActionListParamData>(text, error, [this](const ActionListParamData& record) {
        // Looked up at load time; without a list the record is still parsed, but its values are
        // dropped.
        if (ActionList* list = GetComponent<ActionList>()) {
            list->SetParameterData(record.paramData);
        }
    });
}

}  // namespace Vela
