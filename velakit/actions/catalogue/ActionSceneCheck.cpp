/*
 * Answers whether the current or previous scene matches a configured number or name. AssignValues
 * fixes the values to compare and decides whether the check concerns a particular player;
 * CheckCondition then picks the scene index, and Compare applies the test and its optional
 * inversion. Current and previous indices both come from the scene changer, and without one the
 * condition is false.
 */
#include "velakit/actions/catalogue/ActionSceneCheck.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/NumberText.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/KickStarter.h"
#include "velakit/scenes/SceneChanger.h"

namespace Vela {

void ActionSceneCheck::VisitFields(Engine::FieldVisitor& v) {
    ActionCheck::VisitFields(v);
    v.Field("chooseSceneBy", chooseSceneBy);
    v.Field("sceneToCheck", sceneToCheck);
    v.Field("chooseSceneByPlayerSwitching", chooseSceneByPlayerSwitching);
    v.Field("sceneNumber", sceneNumber);
    v.Field("sceneNumberParameterID", sceneNumberParameterID);
    v.Field("sceneName", sceneName);
    v.Field("sceneNameParameterID", sceneNameParameterID);
    v.Field("playerID", playerID);
    v.Field("playerParameterID", playerParameterID);
    v.Field("intCondition", intCondition);
}

void ActionSceneCheck::AssignValues(ParameterList* parameters) {
    runtimeSceneNumber_ = AssignInteger(parameters, sceneNumberParameterID, sceneNumber);
    runtimeSceneName_ = AssignString(parameters, sceneNameParameterID, sceneName);
    const SettingsManager* settings = KickStarter::settingsManager();
    const bool switching =
        settings != nullptr && settings->playerSwitching == PlayerSwitching::Allow;
    // The player ID is forced to -1 unless player switching is allowed, which keeps CheckCondition
    // on the ordinary scene check whatever the field holds.
    runtimePlayerID_ = switching ? AssignInteger(parameters, playerParameterID, playerID) : -1;
}

bool ActionSceneCheck::CheckCondition() {
    const SceneChanger* changer = KickStarter::sceneChanger();
    if (changer == nullptr) {
        return false;
    }
    if (runtimePlayerID_ >= 0) {
        // Per-player scene records belong to the save system's player records; none is held
        // for a player here, so the check falls back on the first scene as the Part says for a
        // player without a record.
        LogWarning("Could not find scene data for Player ID = " +
                   Engine::NumberText::FormatInt(runtimePlayerID_));
        return Compare(chooseSceneBy, 0);
    }
    const int32_t index = sceneToCheck == SceneToCheck::Previous
                              ? changer->PreviousSceneIndex()
                              : SceneChanger::CurrentSceneIndex();
    // With no previous scene the result is false for both conditions, so NotEqualTo does not
    // succeed here by default.
    if (index == -1 && sceneToCheck == SceneToCheck::Previous) {
        LogWarning(
            "The Previous scene's Build Index is currently -1 - is this the game's first "
            "scene?");
        return false;
    }
    return Compare(chooseSceneBy, index);
}

// Works out equality first and inverts it for NotEqualTo. For example, index 2 against number 3 is
// unequal, which gives false for EqualTo and true for NotEqualTo.
bool ActionSceneCheck::Compare(ChooseSceneBy by, int32_t sceneIndex) const {
    bool equal = false;
    if (by == ChooseSceneBy::Name) {
        const SceneChanger* changer = KickStarter::sceneChanger();
        const std::string name = changer != nullptr ? changer->IndexToName(sceneIndex) : "";
        // Tokens are converted in the configured name only, at the time of the check, so the text
        // can differ from one check to the next.
        equal = name == AdvGame::ConvertTokens(runtimeSceneName_);
    } else {
        equal = sceneIndex == runtimeSceneNumber_;
    }
    return intCondition == IntCondition::EqualTo ? equal : !equal;
}

}  // namespace Vela
