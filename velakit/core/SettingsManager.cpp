/*
 * Passes the game-wide settings to a field visitor and answers questions that depend on several of
 * them. IsInLoadingScene compares the engine's active scene with the configured loading scene, by
 * name or by build index. GetDefaultPlayer and GetPlayerTemplate turn a player choice into an
 * object template, with ID 0 standing for the default player and higher IDs for entries of the
 * template list. The queries change no settings.
 */
#include "velakit/core/SettingsManager.h"

#include "engine/Runtime.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/actions/ActionListAsset.h"

namespace Vela {

// The visitor receives each value under the quoted name, which is separate from the C++ member
// name: renaming a member doesn't rename its field. A new setting needs its own line here for the
// visitor to reach it.
void SettingsManager::VisitFields(Engine::FieldVisitor& v) {
    Engine::Object::VisitFields(v);
    v.Field("spawnPersistentEnginePrefab", spawnPersistentEnginePrefab);
    v.Field("audio", audio);
    v.Field("actionListOnStart", actionListOnStart);
    v.Field("showDebugLogs", showDebugLogs);
    v.Field("cacheCameraMain", cacheCameraMain);
    v.Field("blackOutWhenInitialising", blackOutWhenInitialising);
    v.Field("forceAspectRatio", forceAspectRatio);
    v.Field("wantedAspectRatio", wantedAspectRatio);
    v.Field("blackOutWhenSkipping", blackOutWhenSkipping);
    v.Field("playerSwitching", playerSwitching);
    v.Field("shareInventory", shareInventory);
    v.Field("movementMethod", movementMethod);
    v.Field("defaultPlayer", defaultPlayer);
    // Position in this list decides the player ID, as GetPlayerTemplate reads it, so reordering or
    // removing entries changes which template an ID gets.
    v.Field("playerTemplates", playerTemplates);
    v.Field("interactionMethod", interactionMethod);
    v.Field("allowGameplayDuringConversations", allowGameplayDuringConversations);
    v.Field("useFPCamDuringConversations", useFPCamDuringConversations);
    v.Field("selectInteractions", selectInteractions);
    v.Field("cancelInteractions", cancelInteractions);
    v.Field("autoCycleWhenInteract", autoCycleWhenInteract);
    v.Field("cycleInventoryCursors", cycleInventoryCursors);
    v.Field("hotspotDetection", hotspotDetection);
    v.Field("hotspotsInVicinity", hotspotsInVicinity);
    v.Field("hideUnhandledHotspots", hideUnhandledHotspots);
    v.Field("placeDistantHotspotsOnSeparateLayer", placeDistantHotspotsOnSeparateLayer);
    v.Field("hotspotLayer", hotspotLayer);
    v.Field("distantHotspotLayer", distantHotspotLayer);
    v.Field("deactivatedLayer", deactivatedLayer);
    v.Field("backgroundImageLayer", backgroundImageLayer);
    v.Field("hotspotIconDisplay", hotspotIconDisplay);
    v.Field("hotspotDrawing", hotspotDrawing);
    v.Field("scaleHighlightWithMouseProximity", scaleHighlightWithMouseProximity);
    v.Field("hotspotRaycastLength", hotspotRaycastLength);
    v.Field("inputMethod", inputMethod);
    v.Field("touchDragsCursor", touchDragsCursor);
    v.Field("doubleTapHotspots", doubleTapHotspots);
    v.Field("complexFirstPersonDrag", complexFirstPersonDrag);
    v.Field("freeAimTouchSpeed", freeAimTouchSpeed);
    v.Field("autoDisableUnhandledHotspots", autoDisableUnhandledHotspots);
    v.Field("inventoryDisableUnhandled", inventoryDisableUnhandled);
    v.Field("inventoryDisableDefined", inventoryDisableDefined);
    v.Field("canGiveItems", canGiveItems);
    v.Field("inventoryDragDrop", inventoryDragDrop);
    v.Field("dragDropThreshold", dragDropThreshold);
    v.Field("canReorderItems", canReorderItems);
    v.Field("inventoryInteractions", inventoryInteractions);
    v.Field("canSelectItems", canSelectItems);
    v.Field("reverseInventoryCombinations", reverseInventoryCombinations);
    v.Field("selectInvWithUnhandled", selectInvWithUnhandled);
    v.Field("selectInvWithIconID", selectInvWithIconID);
    v.Field("giveInvWithUnhandled", giveInvWithUnhandled);
    v.Field("giveInvWithIconID", giveInvWithIconID);
    v.Field("allowInventoryInteractionsDuringConversations",
            allowInventoryInteractionsDuringConversations);
    v.Field("inventoryDropLook", inventoryDropLook);
    v.Field("useAsyncLoading", useAsyncLoading);
    v.Field("useLoadingScreen", useLoadingScreen);
    // This choice decides which of the next two fields IsInLoadingScene compares; both are visited
    // whichever is in use.
    v.Field("loadingSceneIs", loadingSceneIs);
    v.Field("loadingScene", loadingScene);
    v.Field("loadingSceneName", loadingSceneName);
    v.Field("loadingDelay", loadingDelay);
    v.Field("manualSceneActivation", manualSceneActivation);
    v.Field("reloadSceneWhenLoading", reloadSceneWhenLoading);
}

bool SettingsManager::IsInLoadingScene() const {
    // The runtime check has to come before SceneWorld::Get below, so that the scene world is not
    // requested when no runtime exists. With the loading screen switched off the answer is false,
    // even if the active scene matches the configured one.
    if (!useLoadingScreen || !Engine::Runtime::Exists()) {
        return false;
    }
    const Engine::Scene* active = Engine::SceneWorld::Get().ActiveScene();
    if (active == nullptr) {
        return false;
    }
    // Any choice other than Name falls to the build index. With loadingScene at 2, for instance,
    // an active scene whose build index is 2 matches, and loadingSceneName plays no part.
    return loadingSceneIs == ChooseSceneBy::Name ? active->name == loadingSceneName
                                                 : active->BuildIndex() == loadingScene;
}

// Gives the same template as GetPlayerTemplate does for ID 0.
const Engine::ObjectTemplate* SettingsManager::GetDefaultPlayer(bool /*showError*/) const {
    return defaultPlayer.Get();
}

// Returns none for a negative ID, for one past the end of the list, and for an entry that is
// unset, so callers must test the result.
const Engine::ObjectTemplate* SettingsManager::GetPlayerTemplate(int32_t playerID) const {
    if (playerID == 0) {
        return defaultPlayer.Get();
    }
    // List entries start at ID 1, hence the shift by one: with three templates, ID 3 reads index
    // 2, while ID 4 gives index 3 and fails the size test. A negative ID wraps to a huge unsigned
    // index, which is harmless because the playerID > 0 test comes before the list is read.
    const size_t index = static_cast<size_t>(playerID) - 1;
    return playerID > 0 && index < playerTemplates.size() ? playerTemplates[index].Get() : nullptr;
}

}  // namespace Vela
