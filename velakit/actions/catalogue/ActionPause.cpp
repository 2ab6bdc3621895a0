/*
 * Waits by being run twice: the first Run returns the time to wait and marks the action as
 * running, the second clears that mark and returns 0 to finish.
 */
#include "velakit/actions/catalogue/ActionPause.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void ActionPause::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("timeToPause", timeToPause);
    v.Field("parameterID", parameterID);
}

void ActionPause::AssignValues(ParameterList* parameters) {
    runtimeTime_ = AssignFloat(parameters, parameterID, timeToPause);
}

float ActionPause::Run() {
    if (!isRunning) {
        isRunning = true;
        return runtimeTime_ < 0 ? defaultPauseTime : runtimeTime_;
    }
    isRunning = false;
    return 0;
}

}  // namespace Vela
