#pragma once
// A blank starting point for checks with several outputs: it picks one at random.

#include "velakit/actions/ActionCheckMultiple.h"

namespace Vela {

class ActionCheckMultipleTemplate : public ActionCheckMultiple {
public:
    ActionCheckMultipleTemplate() { numSockets = 3; }

    ActionCategory Category() const override { return ActionCategory::Custom; }
    std::string_view Title() const override { return "Check multiple template"; }
    std::string_view Description() const override {
        return "This is a blank 'Check multiple' Action template.";
    }
    int32_t GetNextOutputIndex() override;
};

}  // namespace Vela
