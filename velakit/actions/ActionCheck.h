#pragma once
// The base of two-output checks: ending 0 when the condition holds, ending 1 when not.

#include "velakit/actions/Action.h"

namespace Vela {

class ActionCheck : public Action {
public:
    // The two outputs of older content, converted into `endings` by `Upgrade`.
    ResultAction resultActionTrue = ResultAction::Continue;
    /// -99 once converted.
    int32_t skipActionTrue = -1;
    Engine::Ref<Action> skipActionTrueActual;
    Engine::Ref<Cutscene> linkedCutsceneTrue;
    Engine::Ref<ActionListAsset> linkedAssetTrue;
    ResultAction resultActionFail = ResultAction::Stop;
    int32_t skipActionFail = -1;
    Engine::Ref<Action> skipActionFailActual;
    Engine::Ref<Cutscene> linkedCutsceneFail;
    Engine::Ref<ActionListAsset> linkedAssetFail;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    int32_t NumSockets() const override { return 2; }
    void Upgrade() override;
    int32_t GetNextOutputIndex() override { return CheckCondition() ? 0 : 1; }
    virtual bool CheckCondition() { return false; }

    /// Replaces the endings with copies of the two.
    void SetOutputs(const ActionEnd& endOnPass, const ActionEnd& endOnFail);
};

}  // namespace Vela
