/*
 * Tests a variable against an entered value, a parameter's value or a second variable.
 * AssignValues must run first: it resolves the left side into runtimeVariable_ and the right side
 * into either compareVariable_ or the plain runtime values. GetNextOutputIndex then returns -1 if
 * a variable it needs was not found, and otherwise leaves the output to ActionCheck.
 * CheckCondition gives the result of the test through Compare, which reads a null second variable
 * as a request to use the runtime values.
 */
#include "velakit/actions/catalogue/ActionVarCheck.h"

#include "engine/core/TextCase.h"

#include "engine/content/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionParameter.h"
#include "velakit/actions/ParameterTokens.h"
#include "velakit/actions/catalogue/VariableTarget.h"
#include "velakit/core/AdvGame.h"
#include "velakit/save/ConstantID.h"
#include "velakit/variables/GlobalVariables.h"
#include "velakit/variables/LanguageQueries.h"
#include "velakit/variables/LocalVariables.h"
#include "velakit/variables/Variables.h"

namespace Vela {

namespace {

// Used only for the wording of the warning. The empty string after the switch covers a number
// outside the enum.
const char* MethodName(ActionVarCheck::GetVarMethod method) {
    switch (method) {
        case ActionVarCheck::GetVarMethod::EnteredValue:
            return "EnteredValue";
        case ActionVarCheck::GetVarMethod::GlobalVariable:
            return "GlobalVariable";
        case ActionVarCheck::GetVarMethod::LocalVariable:
            return "LocalVariable";
        case ActionVarCheck::GetVarMethod::ComponentVariable:
            return "ComponentVariable";
    }
    return "";
}

// Gives 0 for a null object, for one that is not a SceneObject and for one without a ConstantID,
// so callers must treat 0 as "no ID" and not as a match.
int32_t ConstantIDOf(const Engine::Object* object) {
    const auto* sceneObject = dynamic_cast<const Engine::SceneObject*>(object);
    const ConstantID* id =
        sceneObject != nullptr ? sceneObject->GetComponent<ConstantID>() : nullptr;
    return id != nullptr ? id->constantID : 0;
}

}  // namespace

void ActionVarCheck::VisitFields(Engine::FieldVisitor& v) {
    ActionCheck::VisitFields(v);
    v.Field("location", location);
    v.Field("variableID", variableID);
    v.Field("parameterID", parameterID);
    v.Field("variables", variables);
    v.Field("variablesConstantID", variablesConstantID);
    v.Field("getVarMethod", getVarMethod);
    v.Field("compareVariableID", compareVariableID);
    v.Field("compareVariables", compareVariables);
    v.Field("compareVariablesConstantID", compareVariablesConstantID);
    v.Field("checkParameterID", checkParameterID);
    v.Field("intValue", intValue);
    v.Field("floatValue", floatValue);
    v.Field("boolValue", boolValue);
    v.Field("stringValue", stringValue);
    v.Field("vector3Value", vector3Value);
    v.Field("gameObjectValue", gameObjectValue);
    v.Field("intCondition", intCondition);
    v.Field("boolCondition", boolCondition);
    v.Field("vectorCondition", vectorCondition);
    v.Field("checkCase", checkCase);
}

void ActionVarCheck::AssignValues(ParameterList* parameters) {
    runtimeVariable_ =
        VariableTarget::Resolve(parameters, location, variableID, parameterID, variables.Get(),
                                variablesConstantID, isAssetFile, true)
            .variable;
    // Cleared first because some paths below leave it alone. A pointer kept from an earlier run
    // would make Compare use that variable in place of the entered value.
    compareVariable_ = nullptr;
    switch (getVarMethod) {
        case GetVarMethod::EnteredValue:
            break;
        case GetVarMethod::GlobalVariable:
            compareVariable_ = GlobalVariables::GetVariable(compareVariableID, true);
            break;
        case GetVarMethod::LocalVariable:
            // An asset's list gets no local variable here, so the pointer stays null and
            // GetNextOutputIndex halts the list with a warning.
            if (!isAssetFile) {
                compareVariable_ = LocalVariables::GetVariable(compareVariableID);
            }
            break;
        case GetVarMethod::ComponentVariable: {
            Variables* component =
                AssignFile<Variables>(compareVariablesConstantID, compareVariables.Get());
            compareVariable_ =
                component != nullptr ? component->GetVariable(compareVariableID) : nullptr;
            break;
        }
    }
    // The entered values are the defaults. All kinds are copied, since which one is needed depends
    // on the variable's type, which Compare looks at later.
    runtimeInt_ = intValue;
    runtimeFloat_ = floatValue;
    runtimeBool_ = boolValue == BoolValue::True;
    runtimeVector_ = vector3Value;
    runtimeObject_ = gameObjectValue;
    const ParameterTokens tokens(parameters);
    // Tokens in the entered text are converted now, with the current language and the list's
    // parameters, so the comparison sees the resulting text.
    runtimeString_ = AdvGame::ConvertTokens(
        stringValue, LanguageQueries::Current().CurrentLanguage(), nullptr, &tokens);
    // A parameter that is found replaces every entered value at once. Its boolean comes from the
    // integer, so 1 is true while 0 and -1 are false, and its string is taken as it stands,
    // without the token conversion above. None of this matters when a second variable is compared,
    // because Compare prefers that one.
    if (const ActionParameter* p = GetParameterWithID(parameters, checkParameterID)) {
        runtimeInt_ = p->intValue;
        runtimeFloat_ = p->floatValue;
        runtimeBool_ = p->intValue > 0;
        runtimeString_ = p->stringValue;
        runtimeVector_ = p->vector3Value;
        runtimeObject_ = Engine::Ref<Engine::Object>(p->gameObject.Get());
    }
}

int32_t ActionVarCheck::GetNextOutputIndex() {
    // A null compareVariable_ is normal for EnteredValue, so only the other methods count it as
    // missing. Without this test Compare would quietly fall back to the runtime values.
    if (getVarMethod != GetVarMethod::EnteredValue && compareVariable_ == nullptr) {
        LogWarning(std::string("The 'Variable: Check' Action halted the ActionList because it "
                               "cannot find the ") +
                       MethodName(getVarMethod) + " to compare with.",
                   parentList_.Get());
        return -1;
    }
    if (runtimeVariable_ == nullptr) {
        LogWarning(std::string("The 'Variable: Check' Action halted the ActionList because it "
                               "cannot find the ") +
                       VariableLocationName(location) + " Variable with an ID of " +
                       std::to_string(variableID),
                   parentList_.Get());
        return -1;
    }
    // Both sides are known to be usable from here on.
    return ActionCheck::GetNextOutputIndex();
}

bool ActionVarCheck::CheckCondition() {
    // Keeps its own null test, so a call that does not come through GetNextOutputIndex gives false
    // when the variable is missing.
    return runtimeVariable_ != nullptr && Compare(*runtimeVariable_, compareVariable_);
}

bool ActionVarCheck::Compare(const GVar& variable, const GVar* other) {
    // Types must match exactly: an Integer against a PopUp is refused although both keep their
    // value in val. The result is false for every condition, NotEqualTo included.
    if (other != nullptr && other->type != variable.type) {
        LogWarning("Cannot compare " + variable.label + " and " + other->label +
                       " as they are not the same type!",
                   parentList_.Get());
        return false;
    }
    const bool equal = boolCondition == BoolCondition::EqualTo;
    switch (variable.type) {
        case VariableType::Boolean: {
            // Only values above 0 are true, so 1 and 2 count as equal here, and so do 0 and -1.
            const bool a = variable.val > 0;
            const bool b = other != nullptr ? other->val > 0 : runtimeBool_;
            return equal ? a == b : a != b;
        }
        case VariableType::Integer:
        case VariableType::PopUp: {
            // No condition includes equality with an order: for 5 against 5 EqualTo holds, while
            // LessThan and MoreThan both fail.
            const int32_t b = other != nullptr ? other->val : runtimeInt_;
            switch (intCondition) {
                case IntCondition::EqualTo:
                    return variable.val == b;
                case IntCondition::NotEqualTo:
                    return variable.val != b;
                case IntCondition::LessThan:
                    return variable.val < b;
                case IntCondition::MoreThan:
                    return variable.val > b;
            }
            return false;
        }
        case VariableType::Float: {
            const float b = other != nullptr ? other->floatVal : runtimeFloat_;
            switch (intCondition) {
                case IntCondition::EqualTo:
                    // Equality is approximate to absorb rounding, but the order tests below are
                    // exact, so two nearly equal floats can satisfy both EqualTo and LessThan.
                    return Engine::Mathf::Approximately(variable.floatVal, b);
                case IntCondition::NotEqualTo:
                    return !Engine::Mathf::Approximately(variable.floatVal, b);
                case IntCondition::LessThan:
                    return variable.floatVal < b;
                case IntCondition::MoreThan:
                    return variable.floatVal > b;
            }
            return false;
        }
        case VariableType::String: {
            // Copies are taken so that lowering the case leaves the variable's own text untouched.
            // With checkCase off, "Door" equals "door".
            std::string a = variable.textVal;
            std::string b = other != nullptr ? other->textVal : runtimeString_;
            if (!checkCase) {
                a = Engine::ToLowerAscii(std::move(a));
                b = Engine::ToLowerAscii(std::move(b));
            }
            return equal ? a == b : a != b;
        }
        case VariableType::Vector3: {
            // The squared distance is compared with the squared limit, which saves a square root:
            // a gap of 0.00002 gives 4e-10, above 1e-10, so the vectors differ.
            if (vectorCondition == VectorCondition::EqualTo) {
                const Engine::Vector3 b = other != nullptr ? other->vector3Val : runtimeVector_;
                // The engine's approximate vector equality: closer than 1e-5.
                return (variable.vector3Val - b).SqrMagnitude() < 1e-10f;
            }
            // Other conditions test for a greater length. Two variables are compared by squared
            // length, which gives the same order: (3,4,0) against (0,0,5) is 25 > 25, so false.
            // Otherwise the length is set against runtimeFloat_, not runtimeVector_: (3,4,0) has
            // length 5 and passes a value of 4.
            if (other != nullptr) {
                return variable.vector3Val.SqrMagnitude() > other->vector3Val.SqrMagnitude();
            }
            return variable.vector3Val.Magnitude() > runtimeFloat_;
        }
        case VariableType::GameObject: {
            const Engine::Object* a = variable.gameObjectVal.Get();
            const Engine::Object* b =
                other != nullptr ? other->gameObjectVal.Get() : runtimeObject_.Get();
            // An empty reference on either side fails both conditions, so two empty references do
            // not count as equal.
            if (a == nullptr || b == nullptr) {
                return false;
            }
            // A constant ID names one object: two objects carrying the same one count as the
            // same, so exactly one of the two conditions holds.
            const int32_t idA = ConstantIDOf(a);
            // The test against 0 keeps two different objects that both lack an ID from counting as
            // the same.
            const bool same = a == b || (idA != 0 && idA == ConstantIDOf(b));
            return equal ? same : !same;
        }
    }
    // Reached only for a type outside the cases above.
    return false;
}

}  // namespace Vela
