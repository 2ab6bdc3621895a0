/*
 * Passes a shake, with its strength and length taken from parameters, to the main camera.
 * AssignValues has to run first, because the run-time values start at 0. Run waits at most once,
 * for the shake's duration.
 */
#include "velakit/actions/catalogue/ActionCameraShake.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/core/KickStarter.h"

namespace Vela {

void ActionCameraShake::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("intensity", intensity);
    v.Field("intensityParameterID", intensityParameterID);
    v.Field("duration", duration);
    v.Field("durationParameterID", durationParameterID);
    v.Field("cameraShakeEffect", cameraShakeEffect);
    v.Field("shakeCurve", shakeCurve);
    v.Field("willWait", willWait);
}

void ActionCameraShake::AssignValues(ParameterList* parameters) {
    runtimeIntensity_ = AssignFloat(parameters, intensityParameterID, intensity);
    runtimeDuration_ = AssignFloat(parameters, durationParameterID, duration);
}

float ActionCameraShake::Run() {
    if (isRunning) {
        isRunning = false;
        return 0;
    }
    MainCamera* main = KickStarter::mainCamera();
    if (main == nullptr) {
        return 0;
    }
    main->Shake(runtimeIntensity_, runtimeDuration_, cameraShakeEffect, shakeCurve);
    // A shake request is sent whatever the values are, but waiting needs both above 0: intensity
    // -1 with duration 2 reaches Shake and returns 0 at once.
    if (willWait && runtimeIntensity_ > 0 && runtimeDuration_ > 0) {
        isRunning = true;
        return runtimeDuration_;
    }
    return 0;
}

void ActionCameraShake::Skip() {
    // A skipped shake would have died away by the time the list ends.
    if (MainCamera* main = KickStarter::mainCamera(); main != nullptr && main->IsShaking()) {
        // Stops whatever shake is under way, even if another action began it.
        main->StopShaking();
    }
}

}  // namespace Vela
