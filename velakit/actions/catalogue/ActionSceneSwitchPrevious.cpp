/*
 * Finds the index of the previous scene and hands it to the scene changer, either as a preload or
 * as a switch. It takes the active player's own previous scene where that applies and otherwise
 * the global one. AssignValues must resolve the marker before Run uses it.
 */
#include "velakit/actions/catalogue/ActionSceneSwitchPrevious.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/catalogue/ActionScene.h"
#include "velakit/core/KickStarter.h"
#include "velakit/scenes/SceneChanger.h"

namespace Vela {

void ActionSceneSwitchPrevious::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("useActivePlayer", useActivePlayer);
    v.Field("assignScreenOverlay", assignScreenOverlay);
    v.Field("onlyPreload", onlyPreload);
    v.Field("relativePosition", relativePosition);
    v.Field("relativeMarker", relativeMarker);
    v.Field("relativeMarkerID", relativeMarkerID);
    v.Field("relativeMarkerParameterID", relativeMarkerParameterID);
}

void ActionSceneSwitchPrevious::AssignValues(ParameterList* parameters) {
    runtimeMarker_ =
        AssignFile(parameters, relativeMarkerParameterID, relativeMarkerID, relativeMarker.Get());
}

float ActionSceneSwitchPrevious::Run() {
    SceneChanger* changer = KickStarter::sceneChanger();
    if (changer == nullptr) {
        return 0;
    }
    // A player's own previous scene lives in its save record, which only player switching
    // keeps; otherwise the scene changer's global one serves.
    const SettingsManager* settings = KickStarter::settingsManager();
    const bool perPlayer = useActivePlayer && settings != nullptr &&
                           settings->playerSwitching == PlayerSwitching::Allow;
    int32_t index = perPlayer ? changer->GetPreviousSceneIndex(true) : -1;
    // A negative per-player result also falls back to the global index, so a player without a
    // previous scene still goes back somewhere if the game has one.
    if (index < 0) {
        index = changer->PreviousSceneIndex();
    }
    // Both sources came up empty, so the action ends without a switch.
    if (index < 0) {
        LogWarning(
            "Cannot load previous scene as there is no data stored - is this the first scene in "
            "the game?");
        return 0;
    }
    if (onlyPreload && !relativePosition) {
        ActionScene::Preload(*this, index, false);
        return 0;
    }
    // The marker has to reach the scene changer before the change is requested below.
    if (!onlyPreload && relativePosition && runtimeMarker_) {
        changer->SetRelativePosition(runtimeMarker_.Get());
    }
    // The third argument is the reload switch that ActionScene exposes as forceReload; here it is
    // fixed to false.
    changer->ChangeScene(index, true, false, assignScreenOverlay);
    return 0;
}

}  // namespace Vela
