/*
 * Answers one question about the saves, chosen by saveCheck. The counting checks pass their number
 * to Compare, while the others give a yes or no directly. Checks that depend on the save files
 * have the save system gather them first, so that the answer reflects the current files. Without a
 * save system the answer is false, with a warning.
 */
#include "velakit/actions/catalogue/ActionSaveCheck.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionList.h"
#include "velakit/core/KickStarter.h"
#include "velakit/save/SaveSystem.h"

namespace Vela {

void ActionSaveCheck::VisitFields(Engine::FieldVisitor& v) {
    ActionCheck::VisitFields(v);
    v.Field("saveCheck", saveCheck);
    v.Field("includeAutoSaves", includeAutoSaves);
    v.Field("intValue", intValue);
    v.Field("intCondition", intCondition);
    v.Field("checkByElementIndex", checkByElementIndex);
    v.Field("saveIndex", saveIndex);
    v.Field("saveIndexParameterID", saveIndexParameterID);
    v.Field("menuName", menuName);
    v.Field("elementName", elementName);
    v.Field("profileVarID", profileVarID);
}

// The counted value stands on the left: with LessThan and an intValue of 3, two saves give true
// and three give false.
bool ActionSaveCheck::Compare(int32_t value) const {
    switch (intCondition) {
        case IntCondition::EqualTo:
            return value == intValue;
        case IntCondition::NotEqualTo:
            return value != intValue;
        case IntCondition::LessThan:
            return value < intValue;
        case IntCondition::MoreThan:
            return value > intValue;
    }
    return false;
}

bool ActionSaveCheck::CheckCondition() {
    SaveSystem* saveSystem = KickStarter::saveSystem();
    if (saveSystem == nullptr) {
        LogWarning("Cannot check the saves - no save system found.", parentList_.Get());
        return false;
    }
    switch (saveCheck) {
        case SaveCheck::NumberOfSaveGames:
            saveSystem->GatherSaveFiles();
            return Compare(saveSystem->GetNumSaves(includeAutoSaves));
        case SaveCheck::NumberOfProfiles:
            // The count is fixed at one profile, so EqualTo 1 holds and MoreThan 1 does not.
            return Compare(1);
        case SaveCheck::IsSavingPossible:
            return saveSystem->loadingGame() == LoadingGame::No;
        case SaveCheck::IsSlotEmpty:
            saveSystem->GatherSaveFiles();
            // By index, a slot is empty when it lies outside the list of found files: with two
            // files, 0 and 1 are taken, while 2 and -1 are empty. Otherwise saveIndex is a save ID
            // to look up.
            if (checkByElementIndex) {
                return saveIndex < 0 ||
                       saveIndex >= static_cast<int32_t>(saveSystem->foundSaveFiles.size());
            }
            return !saveSystem->DoesSaveExist(saveIndex);
        case SaveCheck::DoesProfileExist:
            // The single profile has index 0, so another index does not exist.
            return saveIndex == 0;
        case SaveCheck::DoesProfileNameExist:
            LogWarning("Cannot check a profile's name - this build keeps one unnamed profile.",
                       parentList_.Get());
            return false;
    }
    return false;
}

}  // namespace Vela
