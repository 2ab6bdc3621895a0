// The asset-run operations of AdvGame.
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/actions/RuntimeActionList.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/VelaDebug.h"

namespace Vela {

// Each other overload here ends in this one. Returns null when there is no asset manager, or when
// the asset is null or has no actions. Otherwise each call makes a fresh scene object for its run.
RuntimeActionList* AdvGame::RunActionListAsset(ActionListAsset* asset, int32_t i, bool doSkip,
                                               bool addToSkipQueue) {
    const ActionListAssetManager* assets = KickStarter::actionListAssetManager();
    if (assets == nullptr) {
        VelaDebug::LogWarning(
            "Cannot run an ActionList asset file without the presence of the Action List Asset "
            "Manager component ");
        return nullptr;
    }
    if (asset == nullptr || asset->actions.empty()) {
        return nullptr;
    }
    // Counted before the new run exists, so the first run's object has the asset's plain name;
    // with two already running, the third is called "Name 2".
    const int32_t running = assets->GetNumInstances(asset);
    std::string objectName = asset->name;
    if (running >= 1) {
        objectName += " " + std::to_string(running);
    }
    Engine::SceneObject* object = Engine::SceneWorld::Get().CreateObject(std::move(objectName));
    auto* instance = object->AddComponent<RuntimeActionList>();
    // `dontRun` is false here, so the run starts or skips inside this call, before the caller gets
    // the pointer.
    instance->DownloadActions(asset, i, doSkip, addToSkipQueue, false);
    return instance;
}

RuntimeActionList* AdvGame::RunActionListAsset(ActionListAsset* asset, int32_t i,
                                               bool addToSkipQueue) {
    return RunActionListAsset(asset, i, false, addToSkipQueue);
}

RuntimeActionList* AdvGame::RunActionListAsset(ActionListAsset* asset) {
    return RunActionListAsset(asset, 0, false, true);
}

// Chosen over the overload above by the type of the third argument: `(asset, 2, true)` starts at
// action 2, while `(asset, 2, 1)` sets parameter 2 to 1 and starts at action 0. The value goes
// onto the asset's parameter first, because DownloadActions copies the parameters from there. A
// failed match only warns, and the run still goes ahead.
RuntimeActionList* AdvGame::RunActionListAsset(ActionListAsset* asset, int32_t parameterID,
                                               int32_t parameterValue) {
    if (asset != nullptr && parameterID >= 0 && asset->NumParameters() > 0) {
        if (ActionParameter* p = asset->GetParameter(parameterID)) {
            if (p->IsIntegerBased()) {
                p->intValue = parameterValue;
            } else {
                VelaDebug::LogWarning("Cannot update " + asset->name + "'s parameter '" + p->label +
                                          "' because it's value is not integer-based.",
                                      asset);
            }
        } else {
            VelaDebug::LogWarning("Cannot update " + asset->name + "'s parameter " +
                                      std::to_string(parameterID) +
                                      " because it has no parameter with that ID.",
                                  asset);
        }
    }
    return RunActionListAsset(asset, 0, false, true);
}

RuntimeActionList* AdvGame::RunActionListAsset(ActionListAsset* asset,
                                               Engine::SceneObject* gameObject) {
    // Only the first parameter is considered. It too is set on the asset before the run copies it,
    // and a null `gameObject` overwrites whatever it held.
    if (asset != nullptr && asset->NumParameters() > 0) {
        if (ParameterList* parameters = asset->GetParameters(); !parameters->empty()) {
            ActionParameter& first = parameters->front();
            if (first.parameterType == ParameterType::GameObject) {
                first.gameObject = gameObject;
            } else {
                VelaDebug::LogWarning("Cannot update " + asset->name + "'s parameter '" +
                                          first.label + "' because it is not a GameObject!",
                                      asset);
            }
        }
    }
    return RunActionListAsset(asset, 0, false, true);
}

// With `doSkip` set, DownloadActions calls Skip instead of Interact, and so never uses the
// skip-queue flag.
RuntimeActionList* AdvGame::SkipActionListAsset(ActionListAsset* asset) {
    return RunActionListAsset(asset, 0, true, false);
}

RuntimeActionList* AdvGame::SkipActionListAsset(ActionListAsset* asset, int32_t i) {
    return RunActionListAsset(asset, i, true, false);
}

}  // namespace Vela
