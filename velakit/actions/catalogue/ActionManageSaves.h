#pragma once
// Deletes or renames a save, chosen like the save-or-load action's: by slot of the listed
// saves, slot from a variable, or save ID. Renaming takes the label from a global String
// variable; the autosave keeps its label.

#include <cstdint>
#include <string>

#include "velakit/actions/Action.h"
#include "velakit/actions/catalogue/ActionSaveHandle.h"

namespace Vela {

class ActionManageSaves final : public Action {
public:
    enum class ManageSaveType : int32_t { DeleteSave = 0, RenameSave = 1 };

    ManageSaveType manageSaveType = ManageSaveType::DeleteSave;
    ActionSaveHandle::SelectSaveType selectSaveType =
        ActionSaveHandle::SelectSaveType::SetSlotIndex;
    int32_t saveIndex = 0;
    int32_t saveIndexParameterID = -1;
    int32_t slotVarID = 0;
    std::string menuName;
    std::string elementName;
    /// A global String variable holding the new label.
    int32_t varID = 0;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::Save; }
    std::string_view Title() const override { return "Manage saves"; }
    std::string_view Description() const override { return "Renames and deletes save-game files."; }
    void AssignParentList(ActionList* list) override { parentList_ = list; }
    float Run() override;

private:
    Engine::Ref<ActionList> parentList_;
};

}  // namespace Vela
