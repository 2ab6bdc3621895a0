#pragma once
// A blank starting point for new checks: its condition never holds.

#include "velakit/actions/ActionCheck.h"

namespace Vela {

class ActionCheckTemplate : public ActionCheck {
public:
    ActionCategory Category() const override { return ActionCategory::Custom; }
    std::string_view Title() const override { return "Check template"; }
    std::string_view Description() const override {
        return "This is a blank 'Check' Action template.";
    }
};

}  // namespace Vela
