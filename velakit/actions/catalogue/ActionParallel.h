/*
 * Does no work of its own: through its overrides it reports how many outputs it has and that all
 * of them are to be run.
 */
#pragma once
// Follows every output at once, each starting its own chain.

#include "velakit/actions/Action.h"

namespace Vela {

class ActionParallel : public Action {
public:
    // Returned as is by `NumSockets`, so this field alone sets how many outputs are reported.
    int32_t numSockets = 2;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::ActionList; }
    std::string_view Title() const override { return "Run in parallel"; }
    std::string_view Description() const override {
        return "Runs any subsequent Actions (whether in the same list or in a new one) "
               "simultaneously. This is useful when making complex cutscenes that require timing "
               "to be exact.";
    }
    int32_t NumSockets() const override { return numSockets; }
    bool RunAllOutputs() const override { return true; }
};

}  // namespace Vela
