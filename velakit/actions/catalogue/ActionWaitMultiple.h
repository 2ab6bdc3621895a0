#pragma once
// Joins parallel chains: every action whose ending leads here counts as one arrival to wait for,
// and only the last arrival goes on.
//
// Every such action counts, also those on branches that a run does not take, so a join behind
// an if/else waits for ever. Content may rely on the rule, so it is kept, but a list that ends
// with its join still waiting says so.

#include "velakit/actions/Action.h"

namespace Vela {

class ActionWaitMultiple : public Action {
public:
    /// Run-time: arrivals still expected; 100 once a chain has gone through.
    int32_t triggersToWait = 0;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::ActionList; }
    std::string_view Title() const override { return "Wait for preceding"; }
    std::string_view Description() const override {
        return "This Action will only trigger its 'After running' command once all Actions that "
               "can run it have been run.";
    }
    void Reset(ActionList* list) override;
    float Run() override;
    void Skip() override { Run(); }
    int32_t GetNextOutputIndex() override;

    static constexpr int32_t passedThrough = 100;

private:
    bool arrived_ = false;
    bool placedFirst_ = false;
};

}  // namespace Vela
