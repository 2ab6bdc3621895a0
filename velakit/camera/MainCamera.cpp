#include "velakit/camera/MainCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "velakit/camera/_Camera.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"

namespace Vela {

void MainCamera::OnInitGameEngine(bool /*hideWhileLoading*/) {}

void MainCamera::_LateUpdate() {
    const SettingsManager* settings = KickStarter::settingsManager();
    if (settings != nullptr && settings->IsInLoadingScene()) {
        return;
    }
    if (overlayFrames > 0) {
        --overlayFrames;
    }
}

void MainCamera::ForceOverlayForFrames(int32_t numFrames) {
    overlayFrames = std::max(numFrames, 0);
}

_Camera* MainCamera::GetAttachedCamera() const {
    return attachedCamera_.Get();
}

void MainCamera::SetGameCamera(_Camera* camera, float transitionTime) {
    _Camera* previous = attachedCamera_.Get();
    if (camera == previous) {
        return;
    }
    attachedCamera_ = camera;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnSwitchCamera(previous, camera, transitionTime);
    }
}

Engine::Camera* MainCamera::GetCamera() const {
    if (Engine::Camera* own = GetComponent<Engine::Camera>()) {
        return own;
    }
    return Engine::Camera::Main();
}

Engine::Ray MainCamera::ScreenPointToRay(const Engine::Vector2& screenPixels) const {
    if (const Engine::Camera* camera = GetCamera()) {
        return camera->ScreenPointToRay(screenPixels);
    }
    const Engine::Transform& t = GetTransform();
    return {t.Position(), t.Forward()};
}

}  // namespace Vela
