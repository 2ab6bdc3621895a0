/*
 * Gives a game camera its lens, its target and its place in the state handler's lists. OnCreate
 * finds the engine camera and keeps a reference that the lens and transform queries read later.
 * Whether this camera is in use is not stored here: IsActive asks the main camera which one is
 * attached.
 */
#include "velakit/camera/_Camera.h"

#include "engine/content/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/characters/Char.h"
#include "velakit/characters/Player.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"

namespace Vela {

void _Camera::VisitFields(Engine::FieldVisitor& v) {
    Engine::Component::VisitFields(v);
    v.Field("targetIsPlayer", targetIsPlayer);
    v.Field("target", target);
    v.Field("isDragControlled", isDragControlled);
    v.Field("focalDistance", focalDistance);
    v.Field("is2D", is2D);
}

void _Camera::OnCreate() {
    Engine::Camera* found = GetComponent<Engine::Camera>();
    if (found == nullptr) {
        found = Owner().GetComponentInChildren<Engine::Camera>(true);
    }
    // Stored before the call at the end of this method, which reads `camera_`.
    camera_ = found;
    if (found == nullptr) {
        VelaDebug::LogWarning(Owner().name + " has no Camera component!", &Owner());
    }
    DisableOwnCameraUnderMain();
}

void _Camera::OnStart() {
    // The main camera may have been created after this one in the same scene.
    DisableOwnCameraUnderMain();
}

void _Camera::DisableOwnCameraUnderMain() {
    Engine::Camera* own = camera_.Get();
    // With no main camera the lens is left as it is, so the scene can still be seen through it.
    if (own != nullptr && KickStarter::mainCamera() != nullptr) {
        own->SetEnabled(false);
    }
}

void _Camera::OnEnable() {
    // Without a handler the camera stays unregistered, and nothing here tries again until the next
    // enable.
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void _Camera::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

void _Camera::SwitchTarget(Engine::SceneObject* newTarget) {
    target = newTarget;
    // The character is looked up once and kept, so a Char added to the object later is not noticed
    // until the next switch. A null target clears both references.
    targetChar_ = newTarget != nullptr ? newTarget->GetComponent<Char>() : nullptr;
}

void _Camera::ResetTarget() {
    if (!targetIsPlayer) {
        return;
    }
    if (Player* player = KickStarter::player()) {
        // Goes through the virtual SwitchTarget, so a derived camera's override runs as well. With
        // no player, the old target stays.
        SwitchTarget(&player->Owner());
    }
}

Engine::Camera* _Camera::GetEngineCamera() const {
    return camera_.Get();
}

Char* _Camera::TargetCharacter() const {
    return targetChar_.Get();
}

bool _Camera::IsActive() const {
    const MainCamera* main = KickStarter::mainCamera();
    return main != nullptr && main->attachedCamera() == this;
}

Engine::Transform& _Camera::CameraTransform() const {
    if (const Engine::Camera* own = camera_.Get()) {
        return own->Owner().transform;
    }
    return Owner().transform;
}

}  // namespace Vela
