#pragma once
// A reusable list of actions stored as a data asset. Each run is a RuntimeActionList instance;
// the asset's own fields are never changed by a run, except the run-time copies of its
// parameters and, for assets that share their actions with their one instance, the actions'
// run-time state.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "velakit/actions/Action.h"
#include "velakit/actions/ActionEnums.h"
#include "velakit/actions/ActionParameter.h"
#include "velakit/actions/ActiveListRecords.h"

namespace Engine {
class SceneObject;
}

namespace Vela {

class RuntimeActionList;

class ActionListAsset : public Engine::Object {
public:
    std::vector<std::shared_ptr<Action>> actions;
    bool isSkippable = true;
    ActionListType actionListType = ActionListType::PauseGameplay;
    bool unfreezePauseMenus = true;
    bool useParameters = false;
    bool canRunMultipleInstances = false;
    bool canSurviveSceneChanges = false;
    bool revertToDefaultParametersAfterRunning = false;
    /// The defaults; never changed at run time.
    std::vector<ActionParameter> parameters;
    int32_t tagID = 0;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// Runs one instance from the start, offered to the skip queue.
    RuntimeActionList* Interact();
    /// Copies the given values into the run-time parameters with the same IDs, then runs.
    RuntimeActionList* Interact(const std::vector<ActionParameter>& newParameters);
    /// Sets one integer-based parameter, then runs.
    RuntimeActionList* Interact(int32_t parameterID, int32_t parameterValue);
    RuntimeActionList* RunFromIndex(int32_t i);

    const std::vector<ActionParameter>& DefaultParameters() const { return parameters; }
    int32_t NumParameters() const;
    bool IsSkippable() const;
    /// The run-time copy of the parameter with that ID; none without parameters.
    ActionParameter* GetParameter(int32_t id);
    /// The run-time copies, one per default in authored order; none without parameters.
    ParameterList* GetParameters();
    void AssignParameterValues(const std::vector<ActionParameter>& newParameters);
    void ResetParameters();
    /// Called when an instance has taken its copies.
    void AfterDownloading();
    /// The live instances the asset-list registry holds for this asset.
    std::vector<RuntimeActionList*> GetRuntimeInstances();
    /// Ends every instance through the registry.
    void KillAllInstances();

private:
    friend class ActiveListRecords;

    std::vector<ActionParameter> runtimeParameters_;
    bool runtimeParametersMade_ = false;
    // The asset-list registry's records of this asset's runs.
    ActiveListRecords::Chain recordChain_;
};

}  // namespace Vela
