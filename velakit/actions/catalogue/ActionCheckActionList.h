#pragma once
// Whether a scene list or an asset is running. Looping its second output back onto itself
// makes a list wait until the other one has ended.

#include "velakit/actions/ActionCheck.h"
#include "velakit/actions/catalogue/ListTarget.h"

namespace Vela {

class ActionCheckActionList : public ActionCheck {
public:
    ListSource listSource = ListSource::InScene;
    /// Check instead whether this action is being skipped.
    bool checkSelfSkipping = false;
    Engine::Ref<ActionList> actionList;
    Engine::Ref<ActionListAsset> actionListAsset;
    int32_t constantID = 0;
    int32_t parameterID = -1;
    /// Run-time: the action was last reached by skipping.
    bool isSkipping = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::ActionList; }
    std::string_view Title() const override { return "Check running"; }
    std::string_view Description() const override {
        return "Queries whether or not a supplied ActionList is currently running. By looping the "
               "If condition is not met field back onto itself, this will effectively “wait” "
               "until the supplied ActionList has completed before continuing.";
    }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override { isSkipping = true; }
    bool CheckCondition() override;
    void SetLastResult(int32_t index) override;

private:
    bool TargetIsSkippable() const;

    Engine::Ref<ActionList> runtimeActionList_;
    Engine::Ref<ActionListAsset> runtimeActionListAsset_;
};

}  // namespace Vela
