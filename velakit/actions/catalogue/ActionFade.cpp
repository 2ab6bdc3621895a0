/*
 * AssignValues settles the duration, then Run starts the fade and, if asked to wait, is called
 * again until the camera reports that it is done. The base class's isRunning flag tells the
 * starting call from the waiting ones. Skip starts the same fade with no duration.
 */
#include "velakit/actions/catalogue/ActionFade.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/camera/ScreenTexture.h"
#include "velakit/core/KickStarter.h"

namespace Vela {

void ActionFade::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("fadeType", fadeType);
    v.Field("isInstant", isInstant);
    v.Field("fadeSpeed", fadeSpeed);
    v.Field("parameterID", parameterID);
    v.Field("willWait", willWait);
    v.Field("setTexture", setTexture);
    v.Field("tempTexture", tempTexture);
    v.Field("forceCompleteTransition", forceCompleteTransition);
    v.Field("cameraFadePauseBehaviour", cameraFadePauseBehaviour);
    v.Field("fadeCurve", fadeCurve);
}

void ActionFade::AssignValues(ParameterList* parameters) {
    runtimeSpeed_ = AssignFloat(parameters, parameterID, fadeSpeed);
}

// The texture matters only when fading out. If setTexture is on but the path is empty, a default
// ScreenTexture is passed, just as when setTexture is off.
void ActionFade::StartFade(float duration) const {
    MainCamera* main = KickStarter::mainCamera();
    if (main == nullptr) {
        return;
    }
    if (fadeType == FadeType::fadeIn) {
        main->FadeIn(duration, forceCompleteTransition, cameraFadePauseBehaviour, fadeCurve);
        return;
    }
    ScreenTexture texture;
    if (setTexture && !tempTexture.empty()) {
        texture = ScreenTexture::FromFile(tempTexture);
    }
    main->FadeOut(duration, std::move(texture), forceCompleteTransition, cameraFadePauseBehaviour,
                  fadeCurve);
}

float ActionFade::Run() {
    if (isRunning) {
        // If the camera has gone in the meantime, the wait ends here instead of holding up the
        // list.
        const MainCamera* main = KickStarter::mainCamera();
        // A fade held by a pause is waited for, frame by frame, until it is done.
        if (main != nullptr && main->isFading()) {
            return defaultPauseTime;
        }
        isRunning = false;
        return 0;
    }
    // A negative duration is treated as instant. With 0.5 and willWait, the first call returns
    // 0.5, later calls return defaultPauseTime while the fade lasts, and the last returns 0. A
    // zero duration never waits.
    const float duration = isInstant || runtimeSpeed_ < 0 ? 0.0f : runtimeSpeed_;
    StartFade(duration);
    if (willWait && duration > 0) {
        isRunning = true;
        return duration;
    }
    return 0;
}

void ActionFade::Skip() {
    StartFade(0.0f);
}

}  // namespace Vela
