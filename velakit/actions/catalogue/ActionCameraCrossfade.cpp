/*
 * Starts a crossfade to a camera resolved from parameters and can hold the list until the fade is
 * over. AssignValues fills the run-time camera and time that Run and Skip read. Unlike a single
 * timed wait, Run asks for the whole fade time first and then polls the main camera in short
 * pauses.
 */
#include "velakit/actions/catalogue/ActionCameraCrossfade.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/camera/_Camera.h"
#include "velakit/core/KickStarter.h"

namespace Vela {

void ActionCameraCrossfade::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("linkedCamera", linkedCamera);
    v.Field("constantID", constantID);
    v.Field("parameterID", parameterID);
    v.Field("transitionTime", transitionTime);
    v.Field("transitionTimeParameterID", transitionTimeParameterID);
    v.Field("fadeCurve", fadeCurve);
    v.Field("willWait", willWait);
}

void ActionCameraCrossfade::AssignValues(ParameterList* parameters) {
    runtimeCamera_ = AssignFile<_Camera>(parameters, parameterID, constantID, linkedCamera.Get());
    runtimeTime_ = AssignFloat(parameters, transitionTimeParameterID, transitionTime);
}

float ActionCameraCrossfade::Run() {
    if (isRunning) {
        MainCamera* main = KickStarter::mainCamera();
        // The crossfade starts at the end of the frame it was asked in: wait for that first.
        if (main != nullptr && (main->IsCrossfading() || main->isFading())) {
            return defaultPauseTime;
        }
        // Reached once no fade is reported, or when the main camera is gone, so a lost camera
        // cannot hold the list forever.
        isRunning = false;
        return 0;
    }
    MainCamera* main = KickStarter::mainCamera();
    _Camera* target = runtimeCamera_.Get();
    if (main == nullptr || target == nullptr) {
        return 0;
    }
    const float time = runtimeTime_ > 0 ? runtimeTime_ : 0.0f;
    main->Crossfade(time, target, fadeCurve);
    // A time of 0 or less starts the fade with 0 and returns without waiting, whatever willWait
    // says.
    if (willWait && time > 0) {
        isRunning = true;
        return time;
    }
    return 0;
}

void ActionCameraCrossfade::Skip() {
    MainCamera* main = KickStarter::mainCamera();
    if (_Camera* target = runtimeCamera_.Get(); main != nullptr && target != nullptr) {
        // Ends any fade still in progress before the direct switch to the target.
        main->StopCrossfade();
        main->SetGameCamera(target, 0.0f, MoveMethod::Linear, nullptr, false, true);
    }
}

}  // namespace Vela
