/*
 * Changes one list parameter in two steps. `AssignValues` finds the target and works out an
 * entered value in the run-time copies; `Run` then writes to the target in the way
 * `setParamMethod` says. `Run` relies on the pointers stored by `AssignValues`, so that call has
 * to come first. Values from a global variable, a random draw or another parameter are read only
 * in `Run`, and so are current at that moment. `TargetParameters` keeps no state and also serves
 * `ActionParamCheck`.
 */
#include "velakit/actions/catalogue/ActionParamSet.h"

#include "engine/content/FieldVisitor.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionParameter.h"
#include "velakit/core/KickStarter.h"
#include "velakit/inventory/InventoryManager.h"
#include "velakit/save/ConstantID.h"
#include "velakit/variables/GlobalVariables.h"
#include "velakit/variables/LanguageQueries.h"
#include "velakit/variables/Variables.h"

namespace Vela {

void ActionParamSet::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("actionListSource", actionListSource);
    v.Field("actionList", actionList);
    v.Field("actionListConstantID", actionListConstantID);
    v.Field("actionListAsset", actionListAsset);
    v.Field("changeOwn", changeOwn);
    v.Field("parameterID", parameterID);
    v.Field("parameterToCopyID", parameterToCopyID);
    v.Field("intValue", intValue);
    v.Field("intValueMax", intValueMax);
    v.Field("floatValue", floatValue);
    v.Field("floatValueMax", floatValueMax);
    v.Field("stringValue", stringValue);
    v.Field("gameobjectValue", gameobjectValue);
    v.Field("gameObjectConstantID", gameObjectConstantID);
    v.Field("engineObjectValue", engineObjectValue);
    v.Field("vector3Value", vector3Value);
    v.Field("setParamMethod", setParamMethod);
    v.Field("globalVariableID", globalVariableID);
    v.Field("ownParamID", ownParamID);
    v.Field("variables", variables);
    v.Field("animatorConstantID", animatorConstantID);
    v.Field("animatorParameterID", animatorParameterID);
    v.Field("animatorParameterName", animatorParameterName);
}

// Settles the list in a fixed order: `useOwn` overrides everything else, then the asset, then the
// scene list. Callers have to expect null, which means no list or no parameters in use.
ParameterList* ActionParamSet::TargetParameters(ParameterList* own, bool useOwn,
                                                ActionListSource source, ActionListAsset* asset,
                                                ActionList* list, int32_t listConstantID) {
    if (useOwn) {
        return own;
    }
    if (source == ActionListSource::AssetFile) {
        return asset != nullptr ? asset->GetParameters() : nullptr;
    }
    ActionList* target = Action::AssignFile<ActionList>(listConstantID, list);
    if (target == nullptr) {
        return nullptr;
    }
    // A scene list that runs an asset has two sets of values. When synced, and if the asset uses
    // parameters, the asset's set is the one to change; otherwise it is the list's own set, and
    // the list's `useParameters` is not consulted.
    if (target->source == ActionListSource::AssetFile) {
        ActionListAsset* runs = target->assetFile.Get();
        if (runs != nullptr && target->syncParamValues && runs->useParameters) {
            return runs->GetParameters();
        }
        return &target->parameters;
    }
    // A plain scene list with parameters switched off counts as having none, even if some are
    // still stored.
    return target->useParameters ? &target->parameters : nullptr;
}

void ActionParamSet::AssignValues(ParameterList* parameters) {
    ParameterList* target =
        TargetParameters(parameters, changeOwn, actionListSource, actionListAsset.Get(),
                         actionList.Get(), actionListConstantID);
    parameter_ = GetParameterWithID(target, parameterID);
    // Searched in the target list, so a value is copied between two parameters of the same list.
    parameterToCopy_ = GetParameterWithID(target, parameterToCopyID);

    // The authored fields stay as written: what this run sends is worked out in copies, so a
    // later run, or an edited field, never sees a value left over from this one.
    runtimeIntValue_ = intValue;
    runtimeFloatValue_ = floatValue;
    runtimeStringValue_ = stringValue;
    runtimeEngineObjectValue_ = engineObjectValue;
    runtimeVector3Value_ = vector3Value;
    runtimeVariables_.Reset();
    // The copies are already fresh at this point; `Run` reports the missing target.
    if (parameter_ == nullptr) {
        return;
    }
    // Comes before the method test because the object and its ID are not among the copies reset
    // above, and this call renews them for every method.
    if (parameter_->parameterType == ParameterType::GameObject) {
        AssignObjectToSend(parameters);
    }
    // The other methods take their value in `Run`, so `ownParamID` has no effect on them.
    if (setParamMethod != SetParamMethod::EnteredHere) {
        return;
    }
    // `ownParamID` is looked up in `parameters`, the running list, not in the target. That is how
    // a list passes one of its own parameters on to another list.
    switch (parameter_->parameterType) {
        case ParameterType::GameObject:
            break;
        case ParameterType::InventoryItem:
            runtimeIntValue_ = AssignInvItemID(parameters, ownParamID, intValue);
            break;
        case ParameterType::GlobalVariable:
        case ParameterType::LocalVariable:
            runtimeIntValue_ = AssignVariableID(parameters, ownParamID, intValue);
            break;
        case ParameterType::String:
            runtimeStringValue_ = AssignString(parameters, ownParamID, stringValue);
            break;
        case ParameterType::Float:
            runtimeFloatValue_ = AssignFloat(parameters, ownParamID, floatValue);
            break;
        case ParameterType::Integer:
            runtimeIntValue_ = AssignInteger(parameters, ownParamID, intValue);
            break;
        case ParameterType::Boolean:
            // Only 1 counts as true in the authored field, so 2 is passed on as false. The result
            // is stored as 0 or 1, the form `ActionParamCheck` compares.
            runtimeIntValue_ = AssignBoolean(parameters, ownParamID, intValue == 1) ? 1 : 0;
            break;
        case ParameterType::EngineObject:
            runtimeEngineObjectValue_ = AssignObject<Engine::Object>(
                parameters, ownParamID, engineObjectValue.Get(), "Object");
            break;
        case ParameterType::Vector3:
            runtimeVector3Value_ = AssignVector3(parameters, ownParamID, vector3Value);
            break;
        case ParameterType::Document:
            runtimeIntValue_ = AssignDocumentID(parameters, ownParamID, intValue);
            break;
        case ParameterType::ComponentVariable:
            // Start with the authored component; `runtimeIntValue_` already holds the authored
            // variable ID. A running-list parameter of the same type then replaces both together,
            // since an ID from one component would name the wrong variable on another.
            runtimeVariables_ = AssignFile<Variables>(gameObjectConstantID, variables.Get());
            if (const ActionParameter* own = GetParameterWithID(parameters, ownParamID);
                own != nullptr && own->parameterType == ParameterType::ComponentVariable) {
                runtimeVariables_ = own->variables;
                runtimeIntValue_ = own->intValue;
            }
            break;
    }
}

void ActionParamSet::AssignObjectToSend(ParameterList* parameters) {
    // Only an entered value may come from the running list's own parameter.
    ParameterList* supplying = setParamMethod == SetParamMethod::EnteredHere ? parameters : nullptr;
    runtimeGameobjectValue_ =
        AssignFile(supplying, ownParamID, gameObjectConstantID, gameobjectValue.Get());
    // Looked up again because the call above yields only the object, while the parameter's type
    // and stored ID are needed below.
    const ActionParameter* own = GetParameterWithID(supplying, ownParamID);
    // The ID sent is the object's own; with no object in the scene (yet), the ID that names it.
    runtimeConstantID_ = gameObjectConstantID;
    if (own != nullptr && own->parameterType == ParameterType::GameObject) {
        // Keeps an object nameable when it is not in the scene: the parameter's reference may be
        // empty while its ID is still set.
        runtimeConstantID_ = own->intValue;
    } else if (own != nullptr && own->parameterType == ParameterType::ComponentVariable) {
        // The `intValue` of such a parameter is a variable's ID and must not be sent as an
        // object's.
        runtimeConstantID_ = 0;
    }
    Engine::SceneObject* object = runtimeGameobjectValue_.Get();
    // Leaves the ID worked out so far. With `gameObjectConstantID` 4821 and no such object
    // present, the target gets an empty reference and 4821.
    if (object == nullptr) {
        return;
    }
    // Decides only whether to warn. With `changeOwn` the target is the running list, which is an
    // asset if this action is in one. Otherwise an asset target counts only when the action itself
    // is outside an asset.
    const bool toAsset =
        changeOwn ? isAssetFile : actionListSource == ActionListSource::AssetFile && !isAssetFile;
    // The component's ID wins over the one set above: a field saying 10 and a component saying 25
    // send 25.
    if (const ConstantID* id = object->GetComponent<ConstantID>(); id != nullptr) {
        runtimeConstantID_ = id->constantID;
    } else if (toAsset) {
        // An asset outlives the scene, so it can only be sent an object by its constant ID.
        LogWarning("The GameObject '" + object->name +
                       "' must have a Constant ID component in order to be passed as a "
                       "parameter to an asset file.",
                   object);
    }
}

// Returns 0 on every path, including those that only log a warning.
float ActionParamSet::Run() {
    ActionList* context = parentList_.Get();
    if (parameter_ == nullptr) {
        LogWarning("Cannot set parameter value since it cannot be found!", context);
        return 0;
    }
    ActionParameter& target = *parameter_;
    switch (setParamMethod) {
        case SetParamMethod::EnteredHere:
            switch (target.parameterType) {
                // The reference and the ID are written together, because `ActionParamCheck` may
                // match on either; writing one alone would leave the other naming the previous
                // object.
                case ParameterType::GameObject:
                    target.gameObject = runtimeGameobjectValue_;
                    target.intValue = runtimeConstantID_;
                    break;
                case ParameterType::String:
                    target.stringValue = runtimeStringValue_;
                    break;
                case ParameterType::Float:
                    target.floatValue = runtimeFloatValue_;
                    break;
                case ParameterType::EngineObject:
                    target.objectValue = runtimeEngineObjectValue_;
                    break;
                case ParameterType::Vector3:
                    target.vector3Value = runtimeVector3Value_;
                    break;
                case ParameterType::ComponentVariable:
                    target.SetValue(runtimeVariables_.Get(), runtimeIntValue_);
                    break;
                // The types not named above keep their value in `intValue`: items, global and
                // local variables, documents, integers and booleans.
                default:
                    target.intValue = runtimeIntValue_;
                    break;
            }
            break;
        case SetParamMethod::CopiedFromGlobalVariable:
            SetFromGlobalVariable(target);
            break;
        case SetParamMethod::Random:
            SetRandomly(target);
            break;
        case SetParamMethod::CopiedFromParameter:
            // The source is read through its pointer now, so a change made to it since
            // `AssignValues` is included.
            if (parameterToCopy_ != nullptr) {
                target.CopyValues(*parameterToCopy_);
            } else {
                LogWarning("Cannot copy parameter value since it cannot be found!", context);
            }
            break;
        case SetParamMethod::CopiedFromAnimator:
            // The engine has no animator yet, so there is never one to read.
            LogWarning("Cannot set the value of parameter " + target.label +
                           ", because no Animator was found.",
                       context);
            break;
    }
    return 0;
}

// Reads the variable at the time of the run. If there is none with that ID, the target keeps its
// value and nothing is logged.
void ActionParamSet::SetFromGlobalVariable(ActionParameter& target) {
    GVar* variable = GlobalVariables::GetVariable(globalVariableID);
    if (variable == nullptr) {
        return;
    }
    ActionList* context = parentList_.Get();
    switch (target.parameterType) {
        case ParameterType::GameObject:
            // The cast gives null for an object that is not a `SceneObject`, and that null is
            // passed on.
            target.SetValue(dynamic_cast<Engine::SceneObject*>(variable->GameObjectValue()));
            break;
        case ParameterType::InventoryItem:
            // An Integer variable is taken as the item's ID without a lookup.
            if (variable->type == VariableType::Integer) {
                target.SetValue(variable->IntegerValue());
            } else if (variable->type == VariableType::String) {
                InventoryManager* inventory = KickStarter::inventoryManager();
                // A String variable's text is looked up in the inventory, and the ID of the item
                // found is stored. With no match the target stays as it was.
                if (const InvItem* item =
                        inventory != nullptr ? inventory->GetItem(variable->textVal) : nullptr) {
                    target.SetValue(item->id);
                }
            } else {
                LogWarning(
                    "Only variables of type Integer or String can update an Inventory item "
                    "parameter",
                    context);
            }
            break;
        case ParameterType::String:
            // The text is fetched for the language in use now and stored as a plain string, so a
            // later change of language does not alter it.
            target.stringValue = variable->GetValue(LanguageQueries::Current().CurrentLanguage());
            break;
        case ParameterType::Float:
            target.floatValue = variable->FloatValue();
            break;
        // Both types live in `intValue`, so both take the variable's integer form.
        case ParameterType::Integer:
        case ParameterType::Boolean:
            target.intValue = variable->IntegerValue();
            break;
        case ParameterType::Vector3:
            target.vector3Value = variable->Vector3Value();
            break;
        case ParameterType::Document:
            if (variable->type == VariableType::Integer) {
                target.SetValue(variable->IntegerValue());
            } else {
                LogWarning("Only variables of type Integer can update a Document parameter",
                           context);
            }
            break;
        // Other types, such as `EngineObject`, are left as they are, without a warning.
        default:
            break;
    }
}

// Works from the authored fields, not the run-time copies. `floatValue` and `intValue`, which hold
// the entered value in `EnteredHere` mode, are the lower bounds here, with the `Max` fields as the
// upper ones.
void ActionParamSet::SetRandomly(ActionParameter& target) {
    Engine::Random& random = Engine::DefaultRandom();
    switch (target.parameterType) {
        case ParameterType::Float:
            target.floatValue = random.Range(floatValue, floatValueMax);
            break;
        case ParameterType::Integer:
            target.intValue = random.Range(intValue, intValueMax);
            break;
        case ParameterType::Boolean:
            target.intValue = random.Range(0, 1);
            break;
        // For types with no range to draw from, the target keeps its value and the warning names
        // the type.
        default:
            LogWarning(std::string("Parameters of type '") +
                           ParameterTypeName(target.parameterType) + "' cannot be set randomly.",
                       parentList_.Get());
            break;
    }
}

}  // namespace Vela
