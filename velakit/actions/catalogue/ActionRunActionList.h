#pragma once
// Runs a scene list or an asset, optionally from a later action and with parameter values, and
// either goes on at once or waits until the other list has ended.

#include <vector>

#include "velakit/actions/Action.h"
#include "velakit/actions/ActionParameter.h"
#include "velakit/actions/catalogue/ListTarget.h"

namespace Vela {

class RuntimeActionList;

class ActionRunActionList : public Action {
public:
    enum class RunMode : int32_t { RunOnly = 0, SetParametersAndRun = 1, SetParametersOnly = 2 };

    ListSource listSource = ListSource::InScene;
    Engine::Ref<ActionList> actionList;
    int32_t constantID = 0;
    int32_t parameterID = -1;
    Engine::Ref<ActionListAsset> invActionList;
    int32_t assetParameterID = -1;
    bool runFromStart = true;
    int32_t jumpToAction = 0;
    int32_t jumpToActionParameterID = -1;
    Engine::Ref<Action> jumpToActionActual;
    bool runInParallel = false;
    /// Set from the list that runs this action: its own skippability.
    bool isSkippable = false;
    /// The values to send, in the target's parameter order.
    std::vector<ActionParameter> localParameters;
    /// For each value, a parameter of the running list that supplies it, or -1.
    std::vector<int32_t> parameterIDs;
    /// Older content's switch for sending values; becomes `runMode`.
    bool setParameters = false;
    RunMode runMode = RunMode::RunOnly;
    bool hasUpgradedAgain = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::ActionList; }
    std::string_view Title() const override { return "Run"; }
    std::string_view Description() const override {
        return "Runs any ActionList (either scene-based like Cutscenes, Triggers and Interactions, "
               "or ActionList assets). If the new ActionList takes parameters, this Action can be "
               "used to set them.";
    }
    /// Older content ran the other list and stopped this one; it now waits for the other list
    /// to end and then stops.
    void Upgrade() override;
    void AssignParentList(ActionList* list) override;
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;

    /// The instance of the asset that the last run started.
    RuntimeActionList* StartedInstance() const { return runtimeActionList_.Get(); }

private:
    int32_t StartIndex(const std::vector<std::shared_ptr<Action>>& targetActions) const;
    /// Sends the values, unless the run mode sends none.
    void SendParameters(ParameterList* target, bool sendingToAsset);
    /// Sends the values to the parameters a scene list takes, when it takes any.
    void SendToSceneList(ActionList& list);
    /// Sends the values to the asset's run-time parameters, when it has any.
    void SendToAsset(ActionListAsset& asset);
    bool Waiting() const;

    Engine::Ref<ActionList> parentList_;
    Engine::Ref<ActionList> runtimeList_;
    Engine::Ref<ActionListAsset> runtimeAsset_;
    Engine::Ref<RuntimeActionList> runtimeActionList_;
    int32_t runtimeJump_ = 0;
};

}  // namespace Vela
