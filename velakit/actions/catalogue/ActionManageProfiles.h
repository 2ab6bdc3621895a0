#pragma once
// Creates, renames, deletes and switches save-game profiles. The target profile is the active
// one, an ID, or a slot of the listed profiles (given, or from a global Integer variable).

#include <cstdint>
#include <memory>
#include <string>

#include "velakit/actions/Action.h"
#include "velakit/actions/ActionList.h"

namespace Vela {

class ActionManageProfiles final : public Action {
public:
    enum class ManageProfileType : int32_t {
        CreateProfile = 0,
        DeleteProfile = 1,
        RenameProfile = 2,
        SwitchActiveProfile = 3,
    };
    enum class DeleteProfileType : int32_t {
        ActiveProfile = 0,
        SetSlotIndex = 1,
        SlotIndexFromVariable = 2,
        SetProfileID = 3,
    };

    ManageProfileType manageProfileType = ManageProfileType::CreateProfile;
    DeleteProfileType deleteProfileType = DeleteProfileType::ActiveProfile;
    /// A slot index or a profile ID.
    int32_t profileIndex = 0;
    int32_t profileIndexParameterID = -1;
    /// A global String variable holding the label.
    int32_t varID = 0;
    /// A global Integer variable holding the slot index.
    int32_t slotVarID = 0;
    bool useCustomLabel = false;
    /// A profiles-list element whose slots the index counts.
    std::string menuName;
    std::string elementName;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Save; }
    std::string_view Title() const override { return "Manage profiles"; }
    std::string_view Description() const override {
        return "Creates, renames and deletes save game profiles.";
    }
    void AssignParentList(ActionList* list) override { parentList_ = list; }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override { Run(); }

    /// A custom label when the variable ID is 0 or more.
    static std::shared_ptr<ActionManageProfiles> CreateNew_CreateProfile(
        int32_t labelGlobalStringVariableID);
    static std::shared_ptr<ActionManageProfiles> CreateNew_DeleteProfile(
        DeleteProfileType deleteProfileType, int32_t profileIndex);
    static std::shared_ptr<ActionManageProfiles> CreateNew_RenameProfile(
        int32_t labelGlobalStringVariableID, DeleteProfileType renameProfileType,
        int32_t profileIndex);
    static std::shared_ptr<ActionManageProfiles> CreateNew_SwitchActiveProfile(
        DeleteProfileType switchProfileType, int32_t profileIndex);

private:
    std::string TypeName() const;

    Engine::Ref<ActionList> parentList_;
};

}  // namespace Vela
