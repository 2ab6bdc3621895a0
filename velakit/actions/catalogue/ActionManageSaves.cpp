/*
 * Deletes or renames one save. Run turns the slot settings into a save ID through the helper
 * shared with ActionSaveHandle, and goes no further without one. Deletion needs only that ID,
 * while renaming also needs a global variable that holds the new label.
 */
#include "velakit/actions/catalogue/ActionManageSaves.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionList.h"
#include "velakit/core/KickStarter.h"
#include "velakit/save/SaveSystem.h"
#include "velakit/variables/GVar.h"
#include "velakit/variables/GlobalVariables.h"

namespace Vela {

void ActionManageSaves::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("manageSaveType", manageSaveType);
    // The slot fields are visited by the shared helper, between manageSaveType and varID.
    ActionSaveHandle::VisitSlotFields(v, selectSaveType, saveIndex, saveIndexParameterID, slotVarID,
                                      menuName, elementName);
    v.Field("varID", varID);
}

float ActionManageSaves::Run() {
    SaveSystem* saveSystem = KickStarter::saveSystem();
    if (saveSystem == nullptr) {
        LogWarning("Cannot manage saves - no save system found.", parentList_.Get());
        return 0;
    }
    const std::optional<int32_t> saveID = ActionSaveHandle::SlotSaveID(
        *saveSystem, selectSaveType, saveIndex, slotVarID, false, *this, parentList_.Get());
    // Tests whether an ID is present, not its value: 0 is a real ID, that of the Autosave.
    if (!saveID) {
        return 0;
    }
    if (manageSaveType == ManageSaveType::DeleteSave) {
        saveSystem->DeleteSave(*saveID);
        return 0;
    }
    // Placed after the deletion branch, so the Autosave can be deleted but not renamed.
    if (*saveID == 0) {
        LogWarning("The Autosave file cannot be renamed.", parentList_.Get());
        return 0;
    }
    // Looked up only for renaming, so a deletion does not depend on varID.
    const GVar* variable = GlobalVariables::GetVariable(varID);
    if (variable == nullptr) {
        LogWarning("Cannot rename the save - no String variable with ID " + std::to_string(varID) +
                       " found.",
                   parentList_.Get());
        return 0;
    }
    saveSystem->RenameSaveByID(variable->TextValue(), *saveID);
    return 0;
}

}  // namespace Vela
