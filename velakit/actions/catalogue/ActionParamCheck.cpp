/*
 * Answers a yes/no question about one list parameter. `AssignValues` has to come first, since it
 * finds the checked and the comparing parameter and keeps pointers to them for the later calls.
 * `GetNextOutputIndex` stops with -1 where there is nothing to compare and otherwise leaves the
 * choice to `ActionCheck`; `CheckCondition` passes the parameter to `Compare`, which switches on
 * its type. There, a second parameter of the same type takes precedence over the authored fields
 * and over looked-up items and variables.
 */
#include "velakit/actions/catalogue/ActionParamCheck.h"

#include "engine/content/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionParameter.h"
#include "velakit/actions/catalogue/ActionParamSet.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/KickStarter.h"
#include "velakit/inventory/InventoryManager.h"
#include "velakit/variables/GlobalVariables.h"
#include "velakit/variables/LocalVariables.h"
#include "velakit/variables/Variables.h"

namespace Vela {

void ActionParamCheck::VisitFields(Engine::FieldVisitor& v) {
    ActionCheck::VisitFields(v);
    v.Field("actionListSource", actionListSource);
    v.Field("actionListAsset", actionListAsset);
    v.Field("actionList", actionList);
    v.Field("actionListConstantID", actionListConstantID);
    v.Field("parameterID", parameterID);
    v.Field("compareParameterID", compareParameterID);
    v.Field("checkOwn", checkOwn);
    v.Field("intValue", intValue);
    v.Field("floatValue", floatValue);
    v.Field("intCondition", intCondition);
    v.Field("stringValue", stringValue);
    v.Field("compareVariableID", compareVariableID);
    v.Field("compareVariables", compareVariables);
    v.Field("vector3Value", vector3Value);
    v.Field("compareObject", compareObject);
    v.Field("compareObjectConstantID", compareObjectConstantID);
    v.Field("compareEngineObject", compareEngineObject);
    v.Field("boolValue", boolValue);
    v.Field("boolCondition", boolCondition);
    v.Field("vectorCondition", vectorCondition);
    v.Field("gameObjectCompareType", gameObjectCompareType);
}

void ActionParamCheck::AssignValues(ParameterList* parameters) {
    // `Compare` finds the component only when it needs it, so one left from an earlier run is
    // dropped here.
    runtimeCompareVariables_.Reset();
    // The same resolution as in `ActionParamSet`, so a set and a check with the same settings
    // reach the same parameters. The result is null when the named asset or list is missing, or
    // when a scene list that runs no asset has parameters switched off.
    ParameterList* target = ActionParamSet::TargetParameters(
        parameters, checkOwn, actionListSource, actionListAsset.Get(), actionList.Get(),
        actionListConstantID);
    parameter_ = GetParameterWithID(target, parameterID);
    // Searched in the target list too, so with `checkOwn` off both parameters belong to the other
    // list, not to the running one.
    compareParameter_ = GetParameterWithID(target, compareParameterID);
    // A parameter compared with itself would tell nothing. With both IDs at 3, the pointer is
    // cleared and the authored value is used instead.
    if (compareParameter_ == parameter_) {
        compareParameter_ = nullptr;
    }
    // Resolved whatever the parameter's type, though only the `GameObject` case reads it.
    runtimeCompareObject_ = AssignFile(compareObjectConstantID, compareObject.Get());
}

int32_t ActionParamCheck::GetNextOutputIndex() {
    // Returns before `ActionCheck` is asked, so a missing parameter yields -1 and not an output
    // picked by the base class.
    if (parameter_ == nullptr) {
        return -1;
    }
    switch (parameter_->parameterType) {
        // These types hold an ID, so the check needs another ID to match. With `compareVariableID`
        // at -1, a compare parameter of type Float does not help a `GlobalVariable` check: the
        // types differ and the result is -1.
        case ParameterType::InventoryItem:
        case ParameterType::GlobalVariable:
        case ParameterType::LocalVariable:
        case ParameterType::Document:
        case ParameterType::ComponentVariable:
            // Without a compare parameter of the same type there is nothing to look up.
            if (compareVariableID == -1 && SameTypeCompareParameter() == nullptr) {
                return -1;
            }
            break;
        default:
            break;
    }
    return ActionCheck::GetNextOutputIndex();
}

bool ActionParamCheck::CheckCondition() {
    // Guards direct calls; `GetNextOutputIndex` has already turned this case away on its own path.
    if (parameter_ == nullptr) {
        LogWarning("Cannot check state of variable since it cannot be found!", parentList_.Get());
        return false;
    }
    return Compare(*parameter_);
}

namespace {

bool CompareInts(int32_t a, int32_t b, ActionParamCheck::IntCondition condition) {
    switch (condition) {
        case ActionParamCheck::IntCondition::EqualTo:
            return a == b;
        case ActionParamCheck::IntCondition::NotEqualTo:
            return a != b;
        case ActionParamCheck::IntCondition::LessThan:
            return a < b;
        case ActionParamCheck::IntCondition::MoreThan:
            return a > b;
    }
    // Reached only when the stored number names none of the four conditions; the check then fails.
    return false;
}

// Equality allows for rounding through `Approximately`, while less and more are exact. Two values
// a tiny step apart can therefore pass both `EqualTo` and `LessThan`.
bool CompareFloats(float a, float b, ActionParamCheck::IntCondition condition) {
    switch (condition) {
        case ActionParamCheck::IntCondition::EqualTo:
            return Engine::Mathf::Approximately(a, b);
        case ActionParamCheck::IntCondition::NotEqualTo:
            return !Engine::Mathf::Approximately(a, b);
        case ActionParamCheck::IntCondition::LessThan:
            return a < b;
        case ActionParamCheck::IntCondition::MoreThan:
            return a > b;
    }
    return false;
}

}  // namespace

// A type mismatch gives null, which sends `Compare` back to the authored fields: a Float checked
// against an Integer parameter holding 5 is compared with `floatValue`, not with 5.
const ActionParameter* ActionParamCheck::SameTypeCompareParameter() const {
    return compareParameter_ != nullptr && parameter_ != nullptr &&
                   compareParameter_->parameterType == parameter_->parameterType
               ? compareParameter_
               : nullptr;
}

// Not const, because the `ComponentVariable` case stores the component it finds.
bool ActionParamCheck::Compare(const ActionParameter& p) {
    const ParameterType type = p.parameterType;
    const ActionParameter* same = SameTypeCompareParameter();
    // For the two modes whose comparison value has another type than the checked parameter: an
    // object's constant ID against an Integer, and a vector's length against a Float.
    auto typedCompare = [this](ParameterType wanted) -> const ActionParameter* {
        return compareParameter_ != nullptr && compareParameter_->parameterType == wanted
                   ? compareParameter_
                   : nullptr;
    };
    switch (type) {
        case ParameterType::GameObject: {
            // Compares numbers only: a parameter with `intValue` 1200 matches an Integer parameter
            // holding 1200, whether or not the object is present.
            if (gameObjectCompareType == GameObjectCompareType::ConstantID) {
                const ActionParameter* integer = typedCompare(ParameterType::Integer);
                return p.intValue == (integer != nullptr ? integer->intValue : intValue);
            }
            Engine::SceneObject* object =
                same != nullptr ? same->gameObject.Get() : runtimeCompareObject_.Get();
            // Taken from the same source as the object above, so a compare parameter's object is
            // never paired with the authored ID.
            const int32_t constantID = same != nullptr ? same->intValue : compareObjectConstantID;
            if (object != nullptr && p.gameObject.Get() == object) {
                return true;
            }
            // Zero stands for no ID, so two different objects without one do not match here. Equal
            // non-zero IDs match even when one of the references is empty.
            if (constantID != 0 && constantID == p.intValue) {
                return true;
            }
            return object == nullptr && !p.gameObject;
        }
        case ParameterType::InventoryItem: {
            if (same != nullptr) {
                return p.intValue == same->intValue;
            }
            // `compareVariableID` serves as the item's ID here. The item must be known to the
            // inventory: a parameter holding 7 does not match a `compareVariableID` of 7 if there
            // is no item 7.
            InventoryManager* inventory = KickStarter::inventoryManager();
            const InvItem* item =
                inventory != nullptr ? inventory->GetItem(compareVariableID) : nullptr;
            return item != nullptr && p.intValue == item->id;
        }
        case ParameterType::Document:
            // Documents are looked up by their own subsystem, which does not exist yet: without
            // a compare parameter there is nothing to match.
            return same != nullptr && p.intValue == same->intValue;
        case ParameterType::GlobalVariable:
        case ParameterType::LocalVariable: {
            if (same != nullptr) {
                return p.intValue == same->intValue;
            }
            const GVar* variable = nullptr;
            // Local variables are looked up only for an action outside an asset file. Inside one,
            // `variable` stays null and the check is false unless a compare parameter was given.
            if (type == ParameterType::GlobalVariable) {
                variable = GlobalVariables::GetVariable(compareVariableID);
            } else if (!isAssetFile) {
                variable = LocalVariables::GetVariable(compareVariableID);
            }
            return variable != nullptr && p.intValue == variable->id;
        }
        // Tokens are converted in the authored text at the moment of the check; text from a
        // compare parameter is used as it stands.
        case ParameterType::String: {
            const std::string compare =
                same != nullptr ? same->stringValue : AdvGame::ConvertTokens(stringValue);
            return boolCondition == BoolCondition::EqualTo ? p.stringValue == compare
                                                           : p.stringValue != compare;
        }
        case ParameterType::Float:
            return CompareFloats(p.floatValue, same != nullptr ? same->floatValue : floatValue,
                                 intCondition);
        case ParameterType::Integer:
            return CompareInts(p.intValue, same != nullptr ? same->intValue : intValue,
                               intCondition);
        // Booleans are kept in `intValue` as 0 or 1, the same numbers as `BoolValue`, so the cast
        // makes the two comparable.
        case ParameterType::Boolean: {
            const int32_t compare =
                same != nullptr ? same->intValue : static_cast<int32_t>(boolValue);
            return boolCondition == BoolCondition::EqualTo ? p.intValue == compare
                                                           : p.intValue != compare;
        }
        // Tests for the same object, not for equal contents; two empty references also match.
        case ParameterType::EngineObject: {
            const Engine::Object* compare =
                same != nullptr ? same->objectValue.Get() : compareEngineObject.Get();
            return p.objectValue.Get() == compare;
        }
        case ParameterType::Vector3: {
            if (vectorCondition == VectorCondition::EqualTo) {
                return p.vector3Value == (same != nullptr ? same->vector3Value : vector3Value);
            }
            // The limit is a length, so it comes from a Float parameter or `floatValue`. The
            // vector (3, 4, 0) has length 5: it passes a limit of 4.5 and fails one of 5.
            const ActionParameter* number = typedCompare(ParameterType::Float);
            return p.vector3Value.Magnitude() >
                   (number != nullptr ? number->floatValue : floatValue);
        }
        // A variable is named by its ID together with its component, so both must agree: ID 2 on
        // one component does not match ID 2 on another.
        case ParameterType::ComponentVariable: {
            if (same != nullptr) {
                return p.intValue == same->intValue && p.variables == same->variables;
            }
            // `compareObjectConstantID` names the component here, where the `GameObject` case uses
            // it for an object.
            runtimeCompareVariables_ =
                AssignFile<Variables>(compareObjectConstantID, compareVariables.Get());
            Variables* component = runtimeCompareVariables_.Get();
            const GVar* variable =
                component != nullptr ? component->GetVariable(compareVariableID) : nullptr;
            return variable != nullptr && p.intValue == variable->id &&
                   p.variables.Get() == component;
        }
    }
    // Reached only for a type number that no case names.
    return false;
}

}  // namespace Vela
