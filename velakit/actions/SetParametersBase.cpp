/*
 * Holds sets of preset parameter values and copies one of them onto the parameters of a list or an
 * asset. The run index picks the set, the AssignParameterValues overloads decide whose parameters
 * receive it, and BulkAssignParameterValues does the copying, pairing parameters by position.
 */
#include "velakit/actions/SetParametersBase.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "velakit/actions/Action.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/save/ConstantID.h"
#include "velakit/variables/Variables.h"

namespace Vela {
namespace {

/// The object's constant ID; 0 with a warning when it has none.
int32_t RequiredConstantID(Engine::SceneObject& object) {
    if (const ConstantID* id = object.GetComponent<ConstantID>(); id != nullptr) {
        return id->constantID;
    }
    VelaDebug::LogWarning(object.name + " requires a ConstantID script component!", &object);
    return 0;
}

}  // namespace

void SetParametersBase::GUIData::VisitFields(Engine::FieldVisitor& v) {
    v.Field("fromParameters", fromParameters);
    v.Field("parameterIDs", parameterIDs);
}

void SetParametersBase::VisitFields(Engine::FieldVisitor& v) {
    Engine::Component::VisitFields(v);
    v.Field("initialGUIData", initialGUIData);
    v.Field("successiveGUIData", successiveGUIData);
}

// Looks through the initial and the successive sets for object parameters that hold an
// ActionListAsset. An asset referenced twice is returned twice.
std::vector<ActionListAsset*> SetParametersBase::GetReferencedActionListAssets() {
    std::vector<ActionListAsset*> found;
    auto collect = [&found](const GUIData& set) {
        for (const ActionParameter& p : set.fromParameters) {
            if (p.parameterType != ParameterType::EngineObject) {
                continue;
            }
            if (auto* asset = dynamic_cast<ActionListAsset*>(p.objectValue.Get())) {
                found.push_back(asset);
            }
        }
    };
    collect(initialGUIData);
    for (const GUIData& set : successiveGUIData) {
        collect(set);
    }
    return found;
}

// Index 0 or below gives the initial set, and 1 gives the first successive one. With two
// successive sets, index 3 is past the end and gives an empty set, so nothing is assigned.
const std::vector<ActionParameter>& SetParametersBase::GetFromParameters(int32_t index) const {
    // Static, so that the returned reference stays valid after the call.
    static const std::vector<ActionParameter> kNone;
    if (index <= 0) {
        return initialGUIData.fromParameters;
    }
    const size_t successive = static_cast<size_t>(index - 1);
    return successive < successiveGUIData.size() ? successiveGUIData[successive].fromParameters
                                                 : kNone;
}

// A scene list receives the values in its own parameters, if it uses them. A list that runs an
// asset file passes them to the asset when the two are synced, and otherwise keeps them in its own
// parameters.
void SetParametersBase::AssignParameterValues(ActionList* list, int32_t runIndex) {
    if (list == nullptr) {
        return;
    }
    const std::vector<ActionParameter>& from = GetFromParameters(runIndex);
    if (list->source == ActionListSource::InScene) {
        if (list->useParameters) {
            BulkAssignParameterValues(list->parameters, from, false, false);
        }
        return;
    }
    ActionListAsset* asset = list->assetFile.Get();
    if (asset == nullptr || asset->NumParameters() == 0) {
        return;
    }
    if (list->syncParamValues) {
        // Changes the asset itself, so other users of the asset see the new values too.
        BulkAssignParameterValues(*asset->GetParameters(), from, false, true);
    } else {
        BulkAssignParameterValues(list->parameters, from, true, false);
    }
}

void SetParametersBase::AssignParameterValues(ActionListAsset* asset, int32_t runIndex) {
    if (asset != nullptr && asset->NumParameters() > 0) {
        BulkAssignParameterValues(*asset->GetParameters(), GetFromParameters(runIndex), false,
                                  true);
    }
}

// Pairs parameters by position, not by ID, so both sides must be in the same order. Surplus
// entries are left alone: with three targets and two sources, the third target keeps its value.
void SetParametersBase::BulkAssignParameterValues(
    std::vector<ActionParameter>& externalParameters,
    const std::vector<ActionParameter>& fromParameters, bool sendingToAsset, bool isAssetFile) {
    const size_t count = std::min(externalParameters.size(), fromParameters.size());
    for (size_t i = 0; i < count; ++i) {
        ActionParameter& target = externalParameters[i];
        const ActionParameter& source = fromParameters[i];
        // The target's type decides which field of the source is read; the source's own type is
        // not compared.
        switch (target.parameterType) {
            case ParameterType::GameObject: {
                target.gameObjectParameterReferences = source.gameObjectParameterReferences;
                Engine::SceneObject* object = source.gameObject.Get();
                if (object == nullptr) {
                    // Without an object, the source's integer value is passed on instead.
                    target.SetValue(source.intValue);
                } else if (!sendingToAsset) {
                    target.SetValue(object);
                } else if (!isAssetFile ||
                           source.gameObjectParameterReferences ==
                               GameObjectParameterReferences::ReferenceSceneInstance) {
                    // The constant ID goes along with the object; an object that has none causes a
                    // warning and is passed with 0.
                    target.SetValue(object, RequiredConstantID(*object));
                } else {
                    target.SetValue(object);
                }
                break;
            }
            case ParameterType::InventoryItem:
            case ParameterType::GlobalVariable:
            case ParameterType::LocalVariable:
            case ParameterType::Integer:
            case ParameterType::Boolean:
            case ParameterType::Document:
                // These types all carry their value in `intValue`, whether it is a number, a flag
                // or an ID.
                target.SetValue(source.intValue);
                break;
            case ParameterType::String:
                target.SetValue(source.stringValue);
                break;
            case ParameterType::Float:
                target.SetValue(source.floatValue);
                break;
            case ParameterType::EngineObject:
                target.SetValue(source.objectValue.Get());
                break;
            case ParameterType::Vector3:
                target.SetValue(source.vector3Value);
                break;
            case ParameterType::ComponentVariable: {
                Variables* component = source.variables.Get();
                // When the direct reference is empty, the constant ID is used to find the object
                // and its Variables component. If that fails too, the target is still set, with a
                // null component.
                if (component == nullptr && source.constantID != 0) {
                    if (Engine::SceneObject* holder =
                            Action::AssignFile(source.constantID, nullptr)) {
                        component = holder->GetComponent<Variables>();
                    }
                }
                // The component alone is not enough: `intValue` goes with it to tell which of its
                // variables is meant.
                target.SetValue(component, source.intValue);
                break;
            }
        }
    }
}

}  // namespace Vela
