/*
 * Writes a new value into a variable in two stages. AssignValues resolves the variable and gathers
 * a candidate value for every type, starting from the entered fields, then a parameter, then a
 * formula, with later sources overriding earlier ones. Run and Skip both go through Apply, which
 * picks the candidate that matches the variable's type, uploads the result and notifies the action
 * list manager. AssignValues must therefore come before either of them.
 */
#include "velakit/actions/catalogue/ActionVarSet.h"

#include <algorithm>
#include <limits>

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/actions/ActionParameter.h"
#include "velakit/actions/ParameterTokens.h"
#include "velakit/actions/catalogue/VariableTarget.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/KickStarter.h"
#include "velakit/variables/LanguageQueries.h"
#include "velakit/variables/VariableRandom.h"
#include "velakit/variables/Variables.h"

namespace Vela {
namespace {

// PopUp values are stored as integers too, so both types take the whole-number route for formulas.
bool IsWholeNumber(VariableType type) {
    return type == VariableType::Integer || type == VariableType::PopUp;
}

}  // namespace

void ActionVarSet::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("location", location);
    v.Field("variableID", variableID);
    v.Field("parameterID", parameterID);
    v.Field("variables", variables);
    v.Field("variablesConstantID", variablesConstantID);
    v.Field("setParameterID", setParameterID);
    v.Field("setVarMethod", setVarMethod);
    v.Field("setVarMethodIntBool", setVarMethodIntBool);
    v.Field("setVarMethodString", setVarMethodString);
    v.Field("setVarMethodVector", setVarMethodVector);
    v.Field("intValue", intValue);
    v.Field("floatValue", floatValue);
    v.Field("boolValue", boolValue);
    v.Field("stringValue", stringValue);
    v.Field("lineID", lineID);
    v.Field("formula", formula);
    v.Field("vector3Value", vector3Value);
    v.Field("gameObjectValue", gameObjectValue);
    v.Field("menuName", menuName);
    v.Field("elementName", elementName);
    v.Field("slotNumber", slotNumber);
    v.Field("slotNumberParameterID", slotNumberParameterID);
    v.Field("parameterName", parameterName);
}

void ActionVarSet::AssignValues(ParameterList* parameters) {
    const VariableTarget target =
        VariableTarget::Resolve(parameters, location, variableID, parameterID, variables.Get(),
                                variablesConstantID, isAssetFile);
    runtimeVariable_ = target.variable;
    runtimeComponent_ = target.component;

    // The entered values are copied before any override, so each call starts afresh and a
    // parameter's value from an earlier call does not linger.
    runtimeInt_ = intValue;
    runtimeFloat_ = floatValue;
    runtimeBool_ = static_cast<int32_t>(boolValue) > 0;
    runtimeVector_ = vector3Value;
    runtimeObject_ = gameObjectValue;
    // Built once and used for both the entered text and the formula, so parameter tokens in either
    // draw on the same list.
    const ParameterTokens tokens(parameters);
    runtimeString_ = AdvGame::ConvertTokens(
        stringValue, LanguageQueries::Current().CurrentLanguage(), nullptr, &tokens);
    // A parameter replaces only the candidate of its own type. If a Float parameter is given for
    // an Integer variable, runtimeFloat_ changes but Apply still uses the entered intValue.
    if (const ActionParameter* p = GetParameterWithID(parameters, setParameterID)) {
        switch (p->parameterType) {
            case ParameterType::Integer:
                runtimeInt_ = p->intValue;
                break;
            case ParameterType::Boolean:
                runtimeBool_ = p->intValue > 0;
                break;
            case ParameterType::Float:
                runtimeFloat_ = p->floatValue;
                break;
            case ParameterType::String:
                // Taken as it stands: token conversion was applied above to the entered text only.
                runtimeString_ = p->stringValue;
                break;
            case ParameterType::Vector3:
                runtimeVector_ = p->vector3Value;
                break;
            case ParameterType::GameObject:
                runtimeObject_ = Engine::Ref<Engine::Object>(p->gameObject.Get());
                break;
            default:
                break;
        }
    }
    // Comes after the parameter so that the formula's result replaces any number the parameter
    // supplied.
    if (setVarMethod == SetVarMethod::Formula) {
        const std::string expression = AdvGame::ConvertTokens(
            formula, LanguageQueries::Current().CurrentLanguage(), nullptr, &tokens);
        const double result = AdvGame::CalculateFormula(expression);
        runtimeFloat_ = static_cast<float>(result);
        runtimeInt_ = 0;
        // The whole-number conversion is limited to variables that need it. A Float variable can
        // thus take a result such as 3000000000 without a warning about the int32 range.
        if (runtimeVariable_ != nullptr && IsWholeNumber(runtimeVariable_->type)) {
            runtimeInt_ = WholeFormulaResult(result, expression);
        }
    }
}

int32_t ActionVarSet::WholeFormulaResult(double result, const std::string& expression) const {
    // NaN, the infinities and numbers past the int32 range have no whole value: clamping would
    // make "1/0" the largest number, so they count as a formula that cannot be computed.
    const bool fits = result > static_cast<double>(std::numeric_limits<int32_t>::min()) - 1.0 &&
                      result < static_cast<double>(std::numeric_limits<int32_t>::max()) + 1.0;
    if (!fits) {
        LogWarning("Cannot compute formula: " + expression, parentList_.Get());
        return 0;
    }
    return static_cast<int32_t>(result);
}

float ActionVarSet::Run() {
    Apply(false);
    return 0;
}

void ActionVarSet::Skip() {
    Apply(true);
}

// Works out a base number and a method, which may differ from the configured ones, then applies
// the method to get the value to store. Integer and PopUp variables share this path but adjust the
// base differently.
void ActionVarSet::SetInteger(GVar& variable, bool skipping) {
    int32_t base = runtimeInt_;
    SetVarMethod method = setVarMethod;
    if (variable.type == VariableType::Integer &&
        setVarMethodIntBool == SetVarMethodIntBool::SetAsAnimatorParameter) {
        // Animators are not part of this build: the parameter reads as not set up.
        base = 0;
        // Forcing a plain set keeps a configured increase or random draw from acting on the zero
        // base, so the variable simply becomes 0.
        method = SetVarMethod::SetValue;
    } else if (variable.type == VariableType::PopUp && method == SetVarMethod::SetAsRandom) {
        // The entered number is ignored for a random pop-up; the number of its values is the bound
        // given to the draw.
        base = variable.GetNumPopUpValues();
    } else if (variable.type == VariableType::PopUp && method != SetVarMethod::Formula) {
        // With 3 values, a base of 7 becomes 2 and -1 becomes 0. The inner max keeps the upper
        // bound at 0 when there are no values, since std::clamp may not be given a high bound
        // below the low one. The limit acts on the base, before an increase is added.
        base = std::clamp(base, 0, std::max(0, variable.GetNumPopUpValues() - 1));
    }
    // An increase depends on the value already there, so a skip first goes back to the backup.
    // With a backup of 5 and an increase of 3, a run that already made it 8 is skipped to 8 again,
    // not to 11.
    if (method == SetVarMethod::IncreaseByValue && skipping) {
        variable.RestoreBackupValue();
    }
    int32_t value = base;
    if (method == SetVarMethod::SetAsRandom) {
        value = VariableRandom::WholeBelow(base);
    } else if (method == SetVarMethod::IncreaseByValue) {
        // Must read val after the restore above, or the increase would start from the wrong
        // number.
        value = variable.val + base;
    }
    variable.SetIntegerValue(value);
    // Backing up after the write makes the new value the starting point for the next skipped
    // increase, so two such actions in a row both count.
    if (skipping) {
        variable.BackupValue();
    }
}

// Follows the same restore, compute, store and back up order as SetInteger, without the pop-up
// limits. A formula needs no branch of its own: its result is already in runtimeFloat_ and is
// stored as a plain value.
void ActionVarSet::SetFloat(GVar& variable, bool skipping) {
    float base = runtimeFloat_;
    SetVarMethod method = setVarMethod;
    if (setVarMethodIntBool == SetVarMethodIntBool::SetAsAnimatorParameter) {
        base = 0;
        method = SetVarMethod::SetValue;
    }
    if (method == SetVarMethod::IncreaseByValue && skipping) {
        variable.RestoreBackupValue();
    }
    float value = base;
    if (method == SetVarMethod::SetAsRandom) {
        value = VariableRandom::FloatUpTo(base);
    } else if (method == SetVarMethod::IncreaseByValue) {
        value = variable.floatVal + base;
    }
    variable.SetFloatValue(value);
    if (skipping) {
        variable.BackupValue();
    }
}

// Shared by Run and Skip. The flag reaches only the Integer, PopUp and Float cases; the other
// types are set the same way in both.
void ActionVarSet::Apply(bool skipping) {
    GVar* variable = runtimeVariable_;
    // A variable that was not resolved is passed over silently, with no upload and no
    // notification.
    if (variable == nullptr) {
        return;
    }
    switch (variable->type) {
        case VariableType::Boolean:
            // Animators are not part of this build, so an animator parameter reads as false.
            variable->SetBooleanValue(
                setVarMethodIntBool == SetVarMethodIntBool::SetAsAnimatorParameter ? false
                                                                                   : runtimeBool_);
            break;
        case VariableType::Integer:
        case VariableType::PopUp:
            SetInteger(*variable, skipping);
            break;
        case VariableType::Float:
            SetFloat(*variable, skipping);
            break;
        case VariableType::String:
            switch (setVarMethodString) {
                case SetVarMethodString::EnteredHere:
                    variable->SetStringValue(runtimeString_, lineID);
                    break;
                case SetVarMethodString::CombinedWithOtherString:
                    // The new text goes after the existing one: "ab" combined with "cd" gives
                    // "abcd".
                    variable->SetStringValue(variable->textVal + runtimeString_, lineID);
                    break;
                case SetVarMethodString::SetAsMenuElementText:
                    // Menu elements cannot be looked up by name in this build.
                    LogWarning(
                        "Could not find MenuInput '" + elementName + "' in Menu '" + menuName + "'",
                        parentList_.Get());
                    variable->SetStringValue("", lineID);
                    break;
            }
            break;
        case VariableType::Vector3:
            variable->SetVector3Value(setVarMethodVector == SetVarMethodVector::IncreaseByValue
                                          ? runtimeVector_ + variable->vector3Val
                                          : runtimeVector_);
            break;
        case VariableType::GameObject:
            variable->SetGameObjectValue(runtimeObject_.Get());
            break;
    }
    // Placed after the switch so that every type is uploaded with its new value before the manager
    // is told of the change.
    VariableTarget{variable, runtimeComponent_}.Upload(location);
    if (ActionListManager* manager = KickStarter::actionListManager()) {
        manager->VariableChanged();
    }
}

}  // namespace Vela
