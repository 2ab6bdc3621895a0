#pragma once
// A blank starting point for new actions: it waits for the end of one frame.

#include "velakit/actions/Action.h"

namespace Vela {

class ActionTemplate : public Action {
public:
    ActionCategory Category() const override { return ActionCategory::Custom; }
    std::string_view Title() const override { return "Template"; }
    std::string_view Description() const override { return "This is a blank Action template."; }
    float Run() override;
    void Skip() override { Run(); }
};

}  // namespace Vela
