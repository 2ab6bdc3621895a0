#pragma once
// Pauses a scene list or an asset's instances (they stop once their running actions finish),
// optionally waiting for that, or resumes them where they stopped.

#include <vector>

#include "velakit/actions/Action.h"
#include "velakit/actions/catalogue/ListTarget.h"

namespace Vela {

class RuntimeActionList;

class ActionPauseActionList : public Action {
public:
    enum class PauseResume : int32_t { Pause = 0, Resume = 1 };

    PauseResume pauseResume = PauseResume::Pause;
    ListSource listSource = ListSource::InScene;
    Engine::Ref<ActionListAsset> actionListAsset;
    /// Resuming runs again the actions that were running when the list was paused.
    bool rerunPausedActions = false;
    Engine::Ref<ActionList> actionList;
    int32_t constantID = 0;
    int32_t parameterID = -1;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::ActionList; }
    std::string_view Title() const override { return "Pause or resume"; }
    std::string_view Description() const override { return "Pauses and resumes ActionLists."; }
    void AssignParentList(ActionList* list) override { parentList_ = list; }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

private:
    float Begin();
    bool StillRunning() const;

    Engine::Ref<ActionList> parentList_;
    Engine::Ref<ActionList> runtimeList_;
    Engine::Ref<ActionListAsset> runtimeAsset_;
    std::vector<Engine::Ref<RuntimeActionList>> runtimeActionLists_;
};

}  // namespace Vela
