/*
 * Turns the main camera's split screen on or off in a single Run call, with no waiting.
 * AssignValues resolves the two cameras beforehand, each from its own parameter, constant ID or
 * direct link.
 */
#include "velakit/actions/catalogue/ActionCameraSplit.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/camera/_Camera.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/VelaDebug.h"

namespace Vela {

void ActionCameraSplit::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("turnOff", turnOff);
    v.Field("orientation", orientation);
    v.Field("mainIsTopLeft", mainIsTopLeft);
    v.Field("splitAmountMain", splitAmountMain);
    v.Field("splitAmountOther", splitAmountOther);
    v.Field("cam1", cam1);
    v.Field("constantID1", constantID1);
    v.Field("parameterID1", parameterID1);
    v.Field("cam2", cam2);
    v.Field("constantID2", constantID2);
    v.Field("parameterID2", parameterID2);
}

void ActionCameraSplit::AssignValues(ParameterList* parameters) {
    runtimeCam1_ = AssignFile<_Camera>(parameters, parameterID1, constantID1, cam1.Get());
    runtimeCam2_ = AssignFile<_Camera>(parameters, parameterID2, constantID2, cam2.Get());
}

float ActionCameraSplit::Run() {
    MainCamera* main = KickStarter::mainCamera();
    if (main == nullptr) {
        return 0;
    }
    // Tested before the cameras are, so a split can be ended with neither camera set.
    if (turnOff) {
        main->RemoveSplitScreen();
        return 0;
    }
    // One missing camera is enough to refuse the split; the warning is logged and the present view
    // stays as it is.
    if (!runtimeCam1_ || !runtimeCam2_) {
        VelaDebug::LogWarning("Cannot split the screen: both cameras must be set.");
        return 0;
    }
    // The shares go through unchanged: the defaults 0.49 and 0.49 total 0.98, leaving 0.02 of the
    // screen to neither view.
    main->SetSplitScreen(runtimeCam1_.Get(), runtimeCam2_.Get(), orientation, mainIsTopLeft,
                         splitAmountMain, splitAmountOther);
    return 0;
}

}  // namespace Vela
