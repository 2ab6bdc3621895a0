/*
 * AssignValues resolves the input name, Run delays the check by a frame, and CheckCondition then
 * reads the player input. A missing input object or an empty button or axis name makes the
 * condition false instead of raising a warning.
 */
#include "velakit/actions/catalogue/ActionInputCheck.h"

#include "engine/content/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "velakit/core/KickStarter.h"
#include "velakit/input/PlayerInput.h"

namespace Vela {

void ActionInputCheck::VisitFields(Engine::FieldVisitor& v) {
    ActionCheck::VisitFields(v);
    v.Field("inputName", inputName);
    v.Field("parameterID", parameterID);
    v.Field("checkType", checkType);
    v.Field("axisCondition", axisCondition);
    v.Field("axisValue", axisValue);
}

void ActionInputCheck::AssignValues(ParameterList* parameters) {
    runtimeName_ = AssignString(parameters, parameterID, inputName);
}

// The first call sets isRunning and returns a non-zero value to be called again; the second clears
// the flag and returns 0. Clearing it lets a later run of the same action wait afresh.
float ActionInputCheck::Run() {
    if (!isRunning) {
        isRunning = true;
        return -1.0f / 6.0f;
    }
    isRunning = false;
    return 0;
}

bool ActionInputCheck::CheckCondition() {
    const PlayerInput* input = KickStarter::playerInput();
    if (input == nullptr) {
        return false;
    }
    switch (checkType) {
        case InputCheckType::Button:
            return !runtimeName_.empty() && input->InputGetButton(runtimeName_);
        case InputCheckType::Axis: {
            if (runtimeName_.empty()) {
                return false;
            }
            const float value = input->InputGetAxis(runtimeName_);
            switch (axisCondition) {
                case IntCondition::EqualTo:
                    // Axis values are floats, so equality allows a small tolerance; less and more
                    // compare exactly.
                    return Engine::Mathf::Approximately(value, axisValue);
                case IntCondition::NotEqualTo:
                    return !Engine::Mathf::Approximately(value, axisValue);
                case IntCondition::LessThan:
                    return value < axisValue;
                case IntCondition::MoreThan:
                    return value > axisValue;
            }
            return false;
        }
        // The tap and click checks do not use the name, so it may be empty for them.
        case InputCheckType::SingleTapOrClick:
            return input->ClickedRecently(false);
        case InputCheckType::DoubleTapOrClick:
            return input->ClickedRecently(true);
    }
    return false;
}

}  // namespace Vela
