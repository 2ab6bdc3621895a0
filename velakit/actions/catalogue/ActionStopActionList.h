#pragma once
// Ends a scene list's run, or the runs of an asset's instances, at once.

#include "velakit/actions/Action.h"
#include "velakit/actions/catalogue/ListTarget.h"

namespace Vela {

class ActionStopActionList : public Action {
public:
    ListSource listSource = ListSource::InScene;
    Engine::Ref<ActionList> actionList;
    Engine::Ref<ActionListAsset> invActionList;
    int32_t constantID = 0;
    int32_t parameterID = -1;
    /// For an asset that runs several instances: end every one (but the instance running this
    /// action), not only the first.
    bool killAllInstances = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::ActionList; }
    std::string_view Title() const override { return "Kill"; }
    std::string_view Description() const override {
        return "Instantly stops a scene or asset-based ActionList from running.";
    }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

private:
    Engine::Ref<ActionList> runtimeActionList_;
};

}  // namespace Vela
