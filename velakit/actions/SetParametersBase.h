#pragma once
// The base of the components that feed parameter values into a list: sets of values matched to
// the target's parameters by position. Set 0 is `initialGUIData`, set n >= 1 is
// `successiveGUIData[n - 1]`.

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "velakit/actions/ActionParameter.h"

namespace Vela {

class ActionList;
class ActionListAsset;

class SetParametersBase : public Engine::Component {
public:
    /// One set of values to send.
    struct GUIData {
        std::vector<ActionParameter> fromParameters;
        std::vector<int32_t> parameterIDs;
        void VisitFields(Engine::FieldVisitor& visitor);
    };

    GUIData initialGUIData;
    std::vector<GUIData> successiveGUIData;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// The assets named by `EngineObject` values of the sets (an authoring aid).
    virtual std::vector<ActionListAsset*> GetReferencedActionListAssets();

    /// Sends set `runIndex` to the list's parameters (the asset's, for a synced asset list).
    void AssignParameterValues(ActionList* list, int32_t runIndex);
    /// Sends set `runIndex` to the asset's run-time parameters.
    void AssignParameterValues(ActionListAsset* asset, int32_t runIndex);
    /// The values of set `index` (set 0 for index 0 or less); empty past the last set.
    const std::vector<ActionParameter>& GetFromParameters(int32_t index) const;

    /// Assigns `fromParameters[i]` to `externalParameters[i]` for each position both have.
    static void BulkAssignParameterValues(std::vector<ActionParameter>& externalParameters,
                                          const std::vector<ActionParameter>& fromParameters,
                                          bool sendingToAsset, bool isAssetFile);
};

}  // namespace Vela
