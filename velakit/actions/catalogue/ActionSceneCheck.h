/*
 * Declares a two-way scene check whose configured fields are kept apart from the runtime values
 * actually compared. AssignValues copies one set into the other and must run before
 * CheckCondition, which otherwise compares against scene 0 or an empty name.
 */
#pragma once
// Checks which scene is active, or which was active before the latest change.

#include <cstdint>
#include <string>

#include "velakit/actions/ActionCheck.h"
#include "velakit/core/SettingsManager.h"

namespace Vela {

class ActionSceneCheck : public ActionCheck {
public:
    enum class IntCondition : int32_t { EqualTo = 0, NotEqualTo = 1 };
    enum class SceneToCheck : int32_t { Current = 0, Previous = 1 };
    /// With player switching: how the player's scene is compared (-1 = not chosen).
    enum class ChooseSceneByPlayerSwitching : int32_t {
        None = -1,
        Number = 0,
        Name = 1,
        CurrentMain = 2,
    };

    ChooseSceneBy chooseSceneBy = ChooseSceneBy::Number;
    SceneToCheck sceneToCheck = SceneToCheck::Current;
    ChooseSceneByPlayerSwitching chooseSceneByPlayerSwitching = ChooseSceneByPlayerSwitching::None;
    int32_t sceneNumber = 0;
    int32_t sceneNumberParameterID = -1;
    std::string sceneName;
    int32_t sceneNameParameterID = -1;
    // At the default of -1 no player is chosen, so the ordinary current or previous scene is
    // checked even when switching is allowed.
    int32_t playerID = -1;
    int32_t playerParameterID = -1;
    IntCondition intCondition = IntCondition::EqualTo;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Scene; }
    std::string_view Title() const override { return "Check"; }
    std::string_view Description() const override {
        return "Queries either the current scene, or the last one visited.";
    }
    void AssignValues(ParameterList* parameters) override;
    bool CheckCondition() override;

private:
    // Reads the runtime number or name, whichever the first argument selects, and applies
    // intCondition to the result.
    bool Compare(ChooseSceneBy by, int32_t sceneIndex) const;

    int32_t runtimeSceneNumber_ = 0;
    std::string runtimeSceneName_;
    // A value of 0 or more sends CheckCondition down its per-player branch.
    int32_t runtimePlayerID_ = -1;
};

}  // namespace Vela
