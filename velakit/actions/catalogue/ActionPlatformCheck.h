#pragma once
// Whether the game runs on a kind of platform.

#include "velakit/actions/ActionCheck.h"

namespace Vela {

class ActionPlatformCheck : public ActionCheck {
public:
    enum class PlatformType : int32_t {
        Desktop = 0,
        TouchScreen = 1,
        WebPlayer = 2,
        Windows = 3,
        Mac = 4,
        Linux = 5,
        iOS = 6,
        Android = 7,
    };

    PlatformType platformType = PlatformType::Desktop;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::Engine; }
    std::string_view Title() const override { return "Check platform"; }
    std::string_view Description() const override {
        return "Queries either the plaform the game is running on.";
    }
    bool CheckCondition() override { return RunsOn(platformType); }

    /// Whether the running build is of that kind: the one place that says what this build is.
    static bool RunsOn(PlatformType type);
};

}  // namespace Vela
