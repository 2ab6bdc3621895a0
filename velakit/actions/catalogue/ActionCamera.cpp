/*
 * Switches the main camera to a target camera, at once or blended over a time. AssignValues must
 * come before Run or Skip, since both read the run-time camera and time it fills in. Run starts
 * the switch on its first call; if it asked for a wait, the next call just clears isRunning and
 * finishes.
 */
#include "velakit/actions/catalogue/ActionCamera.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/camera/_Camera.h"
#include "velakit/core/KickStarter.h"

namespace Vela {

void ActionCamera::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("linkedCamera", linkedCamera);
    v.Field("constantID", constantID);
    v.Field("parameterID", parameterID);
    v.Field("returnToLast", returnToLast);
    v.Field("transitionTime", transitionTime);
    v.Field("transitionTimeParameterID", transitionTimeParameterID);
    v.Field("moveMethod", moveMethod);
    v.Field("timeCurve", timeCurve);
    v.Field("retainPreviousSpeed", retainPreviousSpeed);
    v.Field("willWait", willWait);
}

void ActionCamera::AssignValues(ParameterList* parameters) {
    runtimeCamera_ = AssignFile<_Camera>(parameters, parameterID, constantID, linkedCamera.Get());
    runtimeTime_ = AssignFloat(parameters, transitionTimeParameterID, transitionTime);
}

_Camera* ActionCamera::Target() const {
    // Looked up at the moment of the call, so the camera resolved by AssignValues is ignored in
    // this mode.
    if (returnToLast) {
        MainCamera* main = KickStarter::mainCamera();
        return main != nullptr ? main->GetLastGameplayCamera() : nullptr;
    }
    return runtimeCamera_.Get();
}

float ActionCamera::Run() {
    if (isRunning) {
        isRunning = false;
        return 0;
    }
    MainCamera* main = KickStarter::mainCamera();
    _Camera* target = Target();
    if (main == nullptr || target == nullptr) {
        return 0;
    }
    // A negative time counts as 0: with -2 the switch is immediate and willWait has no effect.
    const float time = runtimeTime_ > 0 ? runtimeTime_ : 0.0f;
    main->SetGameCamera(target, time, moveMethod, &timeCurve, retainPreviousSpeed);
    if (willWait && time > 0) {
        isRunning = true;
        return time;
    }
    return 0;
}

void ActionCamera::Skip() {
    MainCamera* main = KickStarter::mainCamera();
    if (_Camera* target = Target(); main != nullptr && target != nullptr) {
        // Uses the same target as Run but drops the time and the curve, so the blend is not played
        // out.
        main->SetGameCamera(target, 0.0f, moveMethod, nullptr, false, true);
    }
}

}  // namespace Vela
