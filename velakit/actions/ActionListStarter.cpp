#include "velakit/actions/ActionListStarter.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/scenes/SubScene.h"

namespace Vela {

void ActionListStarter::VisitFields(Engine::FieldVisitor& v) {
    SetParametersBase::VisitFields(v);
    v.Field("actionListSource", actionListSource);
    v.Field("actionList", actionList);
    v.Field("actionListAsset", actionListAsset);
    v.Field("runOnStart", runOnStart);
    v.Field("runOnLoad", runOnLoad);
    v.Field("sceneLoadCondition", sceneLoadCondition);
    v.Field("setParameters", setParameters);
    v.Field("runMultipleTimes", runMultipleTimes);
    v.Field("runInstantly", runInstantly);
}

std::vector<ActionListAsset*> ActionListStarter::GetReferencedActionListAssets() {
    std::vector<ActionListAsset*> found = SetParametersBase::GetReferencedActionListAssets();
    if (actionListSource == ActionListSource::AssetFile && actionListAsset) {
        found.push_back(actionListAsset.Get());
    }
    return found;
}

void ActionListStarter::OnEnable() {
    startScene_ = EventManager::OnStartScene.Add([this] {
        if (runOnStart) {
            RunActionLists();
        }
    });
    afterChangeScene_ = EventManager::OnAfterChangeScene.Add(
        [this](LoadingGame loadingGame) { OnAfterChangeScene(loadingGame); });
    addSubScene_ =
        EventManager::OnAddSubScene.Add([this](SubScene* subScene) { OnAddSubScene(subScene); });
}

void ActionListStarter::OnDisable() {
    startScene_.Reset();
    afterChangeScene_.Reset();
    addSubScene_.Reset();
}

void ActionListStarter::OnAddSubScene(SubScene* subScene) {
    if (subScene == nullptr || subScene->Owner().GetScene() != Owner().GetScene()) {
        return;
    }
    // Opened beside the main scene, the starter's scene starts now. (Opened by loading a save,
    // it would count as arriving by that load, as after a scene change.)
    if (runOnStart) {
        RunActionLists();
    }
}

void ActionListStarter::OnAfterChangeScene(LoadingGame loadingGame) {
    if (loadingGame == LoadingGame::No || !runOnLoad) {
        return;
    }
    const SettingsManager* settings = KickStarter::settingsManager();
    if (settings == nullptr || settings->playerSwitching == PlayerSwitching::DoNotAllow) {
        RunActionLists();
        return;
    }
    const bool switching = loadingGame == LoadingGame::JustSwitchingPlayer;
    switch (sceneLoadCondition) {
        case SceneLoadCondition::All:
            RunActionLists();
            break;
        case SceneLoadCondition::DueToLoadingSave:
            if (!switching) {
                RunActionLists();
            }
            break;
        case SceneLoadCondition::DueToSwitchingPlayer:
            if (switching) {
                RunActionLists();
            }
            break;
    }
}

void ActionListStarter::RunActionLists() {
    if (actionListSource == ActionListSource::InScene) {
        ActionList* list = actionList.Get();
        if (list == nullptr) {
            return;
        }
        if (setParameters) {
            AssignParameterValues(list, 0);
        }
        if (list->IsSkippable() && runInstantly) {
            list->Skip(0);
        } else {
            list->Interact();
        }
        return;
    }
    ActionListAsset* asset = actionListAsset.Get();
    if (asset == nullptr) {
        return;
    }
    if (setParameters && runMultipleTimes) {
        if (!asset->canRunMultipleInstances) {
            VelaDebug::LogWarning(
                "Cannot set run multiple parameter configurations because the ActionList asset '" +
                    asset->name + "' has 'Can run multiple instances?' unchecked.",
                asset);
            return;
        }
        const int32_t sets = static_cast<int32_t>(successiveGUIData.size());
        for (int32_t set = 0; set <= sets; ++set) {
            AssignParameterValues(asset, set);
            RunAssetOnce(*asset);
        }
        return;
    }
    if (setParameters) {
        AssignParameterValues(asset, 0);
    }
    RunAssetOnce(*asset);
}

void ActionListStarter::RunAssetOnce(ActionListAsset& asset) {
    if (asset.IsSkippable() && runInstantly) {
        AdvGame::SkipActionListAsset(&asset);
    } else {
        asset.Interact();
    }
}

}  // namespace Vela
