#pragma once
// Runs a list or an asset when its scene starts, or when it is arrived at by loading a save or
// switching players, optionally sending parameter values first.

#include <cstdint>
#include <vector>

#include "velakit/actions/ActionEnums.h"
#include "velakit/actions/SetParametersBase.h"
#include "velakit/core/Event.h"
#include "velakit/core/Subjects.h"

namespace Vela {

class ActionList;
class ActionListAsset;
class SubScene;

class ActionListStarter final : public SetParametersBase {
public:
    /// Which scene arrivals run the list when `runOnLoad` is set.
    enum class SceneLoadCondition : int32_t {
        All = 0,
        DueToLoadingSave = 1,
        DueToSwitchingPlayer = 2
    };

    ActionListSource actionListSource = ActionListSource::InScene;
    Engine::Ref<ActionList> actionList;
    Engine::Ref<ActionListAsset> actionListAsset;
    bool runOnStart = false;
    bool runOnLoad = false;
    SceneLoadCondition sceneLoadCondition = SceneLoadCondition::All;
    bool setParameters = false;
    /// With `setParameters`: run an asset once per parameter set.
    bool runMultipleTimes = false;
    /// Skip a skippable blocking list instead of running it.
    bool runInstantly = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    std::vector<ActionListAsset*> GetReferencedActionListAssets() override;

    /// Runs the list now (for binding to authored events).
    void RunActionList() { RunActionLists(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RunActionLists();
    void RunAssetOnce(ActionListAsset& asset);
    void OnAfterChangeScene(LoadingGame loadingGame);
    void OnAddSubScene(SubScene* subScene);

    EventSubscription startScene_;
    EventSubscription afterChangeScene_;
    EventSubscription addSubScene_;
};

}  // namespace Vela
