/*
 * Sets up the camera once on creation: first the viewport, then a culling mask built from the
 * layer named in the settings. The viewport comes first, so it is still copied when the settings
 * or the layer are missing and OnCreate returns early.
 */
#include "velakit/camera/BackgroundCamera.h"

#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"

namespace Vela {

void BackgroundCamera::OnCreate() {
    UpdateRect();
    Engine::Camera* own = GetComponent<Engine::Camera>();
    const SettingsManager* settings = KickStarter::settingsManager();
    if (settings == nullptr) {
        VelaDebug::LogWarning("A Settings Manager is required for this camera type");
        return;
    }
    const int32_t layer = Engine::Layers::NameToLayer(settings->backgroundImageLayer);
    if (layer < 0) {
        VelaDebug::LogWarning("No '" + settings->backgroundImageLayer +
                              "' layer exists - please define one in the Tags Manager.");
        return;
    }
    if (own != nullptr) {
        // One bit per layer: layer 8 gives 1 << 8 = 256, and the assignment drops the other
        // layers. The unsigned shift lets layer 31 use the top bit.
        own->cullingMask = static_cast<int32_t>(1u << static_cast<uint32_t>(layer));
    }
}

void BackgroundCamera::UpdateRect() {
    Engine::Camera* own = GetComponent<Engine::Camera>();
    const MainCamera* main = KickStarter::mainCamera();
    const Engine::Camera* mainLens = main != nullptr ? main->GetCamera() : nullptr;
    // Without a main lens, or when this lens is the main one, the rectangle stays as it was.
    if (own != nullptr && mainLens != nullptr && mainLens != own) {
        own->viewportRect = mainLens->viewportRect;
    }
}

void BackgroundCamera::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void BackgroundCamera::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

}  // namespace Vela
