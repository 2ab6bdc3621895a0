/*
 * Resolves a configured scene to a build index, then either preloads that scene or asks the scene
 * changer to switch to it. AssignValues fills the runtime copies that Run reads, so it has to come
 * first. ResolveSceneIndex and Preload are static because the other scene actions use them as
 * well.
 */
#include "velakit/actions/catalogue/ActionScene.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/core/KickStarter.h"
#include "velakit/scenes/SceneChanger.h"

namespace Vela {

void ActionScene::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("chooseSceneBy", chooseSceneBy);
    v.Field("sceneNumber", sceneNumber);
    v.Field("sceneNumberParameterID", sceneNumberParameterID);
    v.Field("sceneName", sceneName);
    v.Field("sceneNameParameterID", sceneNameParameterID);
    v.Field("assignScreenOverlay", assignScreenOverlay);
    v.Field("onlyPreload", onlyPreload);
    v.Field("relativePosition", relativePosition);
    v.Field("relativeMarker", relativeMarker);
    v.Field("relativeMarkerID", relativeMarkerID);
    v.Field("relativeMarkerParameterID", relativeMarkerParameterID);
    v.Field("forceReload", forceReload);
}

void ActionScene::AssignValues(ParameterList* parameters) {
    runtimeSceneNumber_ = AssignInteger(parameters, sceneNumberParameterID, sceneNumber);
    runtimeSceneName_ = AssignString(parameters, sceneNameParameterID, sceneName);
    runtimeMarker_ =
        AssignFile(parameters, relativeMarkerParameterID, relativeMarkerID, relativeMarker.Get());
}

// A number is passed through unchecked, and a name that cannot be looked up for want of a scene
// changer gives -1. Callers therefore test for a negative index themselves.
int32_t ActionScene::ResolveSceneIndex(ChooseSceneBy by, int32_t number, const std::string& name) {
    if (by == ChooseSceneBy::Number) {
        return number;
    }
    const SceneChanger* changer = KickStarter::sceneChanger();
    return changer != nullptr ? changer->NameToIndex(name) : -1;
}

void ActionScene::Preload(const Action& action, int32_t sceneIndex, bool mentionLoadingScreen) {
    const SettingsManager* settings = KickStarter::settingsManager();
    // With asynchronous loading on, the method returns without a warning even if there is no scene
    // changer.
    if (settings != nullptr && settings->useAsyncLoading) {
        if (SceneChanger* changer = KickStarter::sceneChanger()) {
            changer->PreloadScene(sceneIndex);
        }
        return;
    }
    // The loading-scene message is chosen only when the caller asks for it and the setting is on;
    // missing settings lead to the general message.
    if (mentionLoadingScreen && settings != nullptr && settings->useLoadingScreen) {
        action.LogWarning(
            "Scenes cannot be preloaded when loading scenes are used in the Settings Manager.");
    } else {
        action.LogWarning(
            "To pre-load scenes, 'Load scenes asynchronously?' must be enabled in "
            "the Settings Manager.");
    }
}

float ActionScene::Run() {
    const int32_t index = ResolveSceneIndex(chooseSceneBy, runtimeSceneNumber_, runtimeSceneName_);
    SceneChanger* changer = KickStarter::sceneChanger();
    // A negative index ends the action quietly, with no switch and no preload.
    if (index < 0 || changer == nullptr) {
        return 0;
    }
    if (onlyPreload) {
        Preload(*this, index, true);
        return 0;
    }
    // The marker is handed over before the change is requested, while the runtime reference to it
    // in the current scene can still be used. Without a marker the switch goes ahead with no
    // relative position.
    if (relativePosition && runtimeMarker_) {
        changer->SetRelativePosition(runtimeMarker_.Get());
    }
    changer->ChangeScene(index, true, forceReload, assignScreenOverlay);
    return 0;
}

}  // namespace Vela
