/*
 * Creates, deletes, renames or switches save-game profiles. Run first checks that profiles are
 * enabled, then fetches a label if the operation needs one, and finishes creation at once because
 * it has no target. For the other operations it works out the target: a profile ID is acted on
 * directly, while the active profile or a list slot becomes an index plus a flag saying whether
 * the active profile is counted. The last step applies the operation to that index. The static
 * factories at the end build ready-made actions for the same path.
 */
#include "velakit/actions/catalogue/ActionManageProfiles.h"

#include <algorithm>
#include <cstdint>

#include "engine/content/FieldVisitor.h"
#include "engine/core/NumberText.h"
#include "velakit/actions/ActionList.h"
#include "velakit/core/KickStarter.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/menus/elements/MenuProfilesList.h"
#include "velakit/options/Options.h"
#include "velakit/save/SaveSystem.h"
#include "velakit/variables/GVar.h"
#include "velakit/variables/GlobalVariables.h"

namespace Vela {
namespace {

using Type = ActionManageProfiles::ManageProfileType;
using Target = ActionManageProfiles::DeleteProfileType;

// Shared by the factories; fields not set here keep their defaults, so slotVarID is 0 and no menu
// element is named.
std::shared_ptr<ActionManageProfiles> Made(Type type, Target target, int32_t profileIndex) {
    auto action = std::make_shared<ActionManageProfiles>();
    action->manageProfileType = type;
    action->deleteProfileType = target;
    action->profileIndex = profileIndex;
    return action;
}

// A profile goes with its saves; without a save system there are none to delete.
void DeleteProfileID(int32_t profileID) {
    if (SaveSystem* saveSystem = KickStarter::saveSystem()) {
        saveSystem->DeleteProfileID(profileID);
    } else {
        Options::DeleteProfilePrefs(profileID);
    }
}

}  // namespace

void ActionManageProfiles::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("manageProfileType", manageProfileType);
    v.Field("deleteProfileType", deleteProfileType);
    v.Field("profileIndex", profileIndex);
    v.Field("profileIndexParameterID", profileIndexParameterID);
    v.Field("varID", varID);
    v.Field("slotVarID", slotVarID);
    v.Field("useCustomLabel", useCustomLabel);
    v.Field("menuName", menuName);
    v.Field("elementName", elementName);
}

void ActionManageProfiles::AssignValues(ParameterList* parameters) {
    // The result is stored in profileIndex itself, not in a runtime copy, so a resolved value is
    // also the fallback passed in on the next call.
    profileIndex = AssignInteger(parameters, profileIndexParameterID, profileIndex);
}

// Used for warning texts. The final return covers a stored number that matches no enumerator.
std::string ActionManageProfiles::TypeName() const {
    switch (manageProfileType) {
        case Type::CreateProfile:
            return "CreateProfile";
        case Type::DeleteProfile:
            return "DeleteProfile";
        case Type::RenameProfile:
            return "RenameProfile";
        case Type::SwitchActiveProfile:
            return "SwitchActiveProfile";
    }
    return {};
}

float ActionManageProfiles::Run() {
    Options* options = KickStarter::options();
    if (options == nullptr || !options->settings.useProfiles) {
        LogWarning(
            "Save game profiles are not enabled - please set in Settings Manager to use this "
            "Action.",
            parentList_.Get());
        return 0;
    }
    std::string label;
    // Renaming cannot do without a label, so useCustomLabel matters only for creation. The label
    // is fetched before anything is changed, and a missing variable therefore leaves the profiles
    // as they were.
    if (manageProfileType == Type::RenameProfile ||
        (manageProfileType == Type::CreateProfile && useCustomLabel)) {
        const GVar* variable = GlobalVariables::GetVariable(varID);
        if (variable == nullptr) {
            LogWarning("Could not " + TypeName() + " - no variable found.", parentList_.Get());
            return 0;
        }
        label = variable->TextValue();
    }
    // Returns before the target is examined, so deleteProfileType and profileIndex have no
    // influence on creation. Without a custom label, the label is passed on empty.
    if (manageProfileType == Type::CreateProfile) {
        options->CreateProfile(label);
        return 0;
    }

    // This starting value stands for the active profile and stays in place for
    // Target::ActiveProfile.
    int32_t index = Options::kActiveProfileIndex;
    bool includeActive = true;
    switch (deleteProfileType) {
        case Target::ActiveProfile:
            break;
        case Target::SetProfileID: {
            const int32_t ID = std::max(0, profileIndex);
            // An ID needs no slot counting, so the whole operation is done here and the index code
            // below is skipped. The last branch can only be deletion, since creation has already
            // returned.
            if (manageProfileType == Type::SwitchActiveProfile) {
                Options::SwitchProfileID(ID);
            } else if (manageProfileType == Type::RenameProfile) {
                options->RenameProfileID(label, ID);
            } else {
                DeleteProfileID(ID);
            }
            return 0;
        }
        case Target::SetSlotIndex:
        case Target::SlotIndexFromVariable: {
            // A negative setting becomes slot 0. If the named list has an offset of 3, slot 2 ends
            // up as index 5; a negative offset counts as 0. The sum is made in 64 bits and capped,
            // so a huge slot number cannot overflow.
            index = std::max(0, profileIndex);
            if (deleteProfileType == Target::SlotIndexFromVariable) {
                const GVar* variable = GlobalVariables::GetVariable(slotVarID);
                if (variable == nullptr) {
                    LogWarning("Could not " + TypeName() + " - no variable found.",
                               parentList_.Get());
                    return 0;
                }
                index = variable->IntegerValue();
            }
            // Unlike the missing variable above, this only warns. The index is then used without
            // an offset, and the active profile is counted.
            if (menuName.empty() || elementName.empty()) {
                LogWarning(
                    "No ProfilesList element referenced when trying to delete profile slot " +
                        Engine::NumberText::FormatInt(index),
                    parentList_.Get());
            } else if (const auto* list = dynamic_cast<const MenuProfilesList*>(
                           PlayerMenus::GetElementWithName(menuName, elementName))) {
                // Such a list shows one set profile, so a slot number has nothing to count
                // through.
                if (list->fixedOption) {
                    LogWarning("Cannot refer to ProfilesLst " + elementName + " in Menu " +
                                   menuName + ", as it lists a fixed profile ID only!",
                               parentList_.Get());
                    return 0;
                }
                // The slot counts from the first profile the list shows.
                index = static_cast<int32_t>(
                    std::min<int64_t>(int64_t{index} + std::max(0, list->offset), INT32_MAX));
                // Has to match what the list shows; otherwise the count would be one off for slots
                // after the active profile.
                includeActive = list->showActive;
            } else {
                LogWarning("Cannot find ProfilesList element '" + elementName + "' in Menu '" +
                               menuName + "'.",
                           parentList_.Get());
            }
            break;
        }
    }
    if (manageProfileType == Type::SwitchActiveProfile) {
        // Switching to the active profile changes nothing.
        if (index != Options::kActiveProfileIndex) {
            // Passes the flag along with the index, because the same index can name different
            // profiles with and without the active one.
            options->SwitchProfile(index, includeActive);
        }
    } else if (manageProfileType == Type::RenameProfile) {
        options->RenameProfile(label, index, includeActive);
    } else {
        // Deletion works by ID, so the index is translated first. A negative ID means no profile
        // matched, and nothing is deleted.
        const int32_t ID = options->ProfileIndexToID(index, includeActive);
        if (ID >= 0) {
            DeleteProfileID(ID);
        }
    }
    return 0;
}

std::shared_ptr<ActionManageProfiles> ActionManageProfiles::CreateNew_CreateProfile(
    int32_t labelGlobalStringVariableID) {
    // The target and index are only fillers, as Run does not read them when creating.
    auto action = Made(Type::CreateProfile, Target::ActiveProfile, 0);
    // An ID of 4 turns the custom label on and reads variable 4; -1 turns it off, so Run never
    // looks up the -1 stored in varID.
    action->useCustomLabel = labelGlobalStringVariableID >= 0;
    action->varID = labelGlobalStringVariableID;
    return action;
}

// The meaning of profileIndex follows the target type: an ID for SetProfileID, a slot for
// SetSlotIndex, and unused for ActiveProfile. For SlotIndexFromVariable the caller has to set
// slotVarID afterwards, and for either slot type also menuName and elementName if the slots are
// those of a list.
std::shared_ptr<ActionManageProfiles> ActionManageProfiles::CreateNew_DeleteProfile(
    DeleteProfileType deleteProfileType, int32_t profileIndex) {
    return Made(Type::DeleteProfile, deleteProfileType, profileIndex);
}

// The label variable is required here: if it cannot be found, Run warns and renames nothing.
std::shared_ptr<ActionManageProfiles> ActionManageProfiles::CreateNew_RenameProfile(
    int32_t labelGlobalStringVariableID, DeleteProfileType renameProfileType,
    int32_t profileIndex) {
    auto action = Made(Type::RenameProfile, renameProfileType, profileIndex);
    action->varID = labelGlobalStringVariableID;
    return action;
}

// With ActiveProfile as the target, the resulting action does nothing when run.
std::shared_ptr<ActionManageProfiles> ActionManageProfiles::CreateNew_SwitchActiveProfile(
    DeleteProfileType switchProfileType, int32_t profileIndex) {
    return Made(Type::SwitchActiveProfile, switchProfileType, profileIndex);
}

}  // namespace Vela
