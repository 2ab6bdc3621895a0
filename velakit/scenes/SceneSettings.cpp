/*
 * Places the player and runs the action lists tied to a scene's start, its load from a save and a
 * variable change. The three public run methods hand PlayList a scene list and an asset, and
 * PlayList runs the one that actionListSource selects. Managers are fetched from KickStarter at
 * the point of use and skipped when absent, so the remaining steps still run.
 */
#include "velakit/scenes/SceneSettings.h"

#include "engine/content/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/Cutscene.h"
#include "velakit/characters/NavMeshBase.h"
#include "velakit/characters/Player.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/ManagerPackage.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/effects/SortingMap.h"
#include "velakit/scenes/SceneChanger.h"

namespace Vela {

void SceneSettings::VisitFields(Engine::FieldVisitor& v) {
    Engine::Component::VisitFields(v);
    v.Field("requiredManagerPackage", requiredManagerPackage);
    v.Field("actionListSource", actionListSource);
    v.Field("cutsceneOnStart", cutsceneOnStart);
    v.Field("cutsceneOnLoad", cutsceneOnLoad);
    v.Field("cutsceneOnVarChange", cutsceneOnVarChange);
    v.Field("actionListAssetOnStart", actionListAssetOnStart);
    v.Field("actionListAssetOnLoad", actionListAssetOnLoad);
    v.Field("actionListAssetOnVarChange", actionListAssetOnVarChange);
    v.Field("navMesh", navMesh);
    v.Field("defaultPlayerStart", defaultPlayerStart);
    v.Field("sortingMap", sortingMap);
    v.Field("tintMap", tintMap);
    v.Field("overrideCameraPerspective", overrideCameraPerspective);
}

void SceneSettings::RunStartLogic() {
    // Comes first, so that the global list and the OnStartScene listeners find the player already
    // placed.
    AssignPlayerStart();
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->PlayGlobalOnStart();
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnStartScene();
    }
    PlayList(cutsceneOnStart.Get(), actionListAssetOnStart.Get());
}

// Does not move the player: AssignPlayerStart belongs to the start logic alone.
void SceneSettings::RunLoadLogic() {
    PlayList(cutsceneOnLoad.Get(), actionListAssetOnLoad.Get());
}

void SceneSettings::PlayVarChangeCutscene() {
    PlayList(cutsceneOnVarChange.Get(), actionListAssetOnVarChange.Get());
}

void SceneSettings::PlayList(Cutscene* inScene, ActionListAsset* asset) const {
    // The source alone decides, with no fallback: under InScene an empty cutscene runs nothing,
    // even when an asset is set.
    if (actionListSource == ActionListSource::InScene) {
        if (inScene != nullptr) {
            inScene->Interact();
        }
    } else if (asset != nullptr) {
        asset->Interact();
    }
}

void SceneSettings::AssignPlayerStart() const {
    Player* player = KickStarter::player();
    if (player == nullptr) {
        return;
    }
    // Player starts tied to a previous scene arrive with the player-start markers; the default
    // start serves every arrival until then.
    const Engine::SceneObject* start = defaultPlayerStart.Get();
    if (start == nullptr) {
        VelaDebug::LogWarning(
            "No default PlayerStart was found.  The Player and camera may not be set up correctly "
            "until one is defined in the Scene Manager.");
        return;
    }
    player->Owner().transform.SetRotation(start->transform.Rotation());
    Engine::Vector3 position = start->transform.Position();
    // The marker's rotation is kept, but its position is only a proposal that the scene changer
    // may replace. Without a marker the method has already returned, so the changer is not asked.
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        position = changer->GetStartPosition(position);
    }
    player->Teleport(position);
}

}  // namespace Vela
