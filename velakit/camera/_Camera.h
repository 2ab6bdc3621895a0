#pragma once
// The base of the game cameras: viewpoints placed in a scene that the main camera follows. Their
// own engine cameras are switched off while a main camera exists; the main camera copies the
// attached one's transform and lens every frame. A game camera registers itself with the state
// handler while enabled, which calls its _Update every frame.

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Vela {

class Char;

class _Camera : public Engine::Component {
public:
    /// Follows the player: the player's object becomes the target on ResetTarget.
    bool targetIsPlayer = false;
    Engine::Ref<Engine::SceneObject> target;
    /// Scrolled by dragging (the input's `_Camera` drag state).
    bool isDragControlled = false;
    float focalDistance = 10.0f;
    bool is2D = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// The offset the main camera applies when it samples this camera (see GameCameraData).
    virtual Engine::Vector2 CreateRotationOffset() const { return {}; }
    /// Stores the target and its character (none when it has no character).
    virtual void SwitchTarget(Engine::SceneObject* newTarget);
    virtual bool Is2D() const { return is2D; }
    virtual void _Update() {}
    /// Points the camera at its target again (after the player changes).
    virtual void ResetTarget();
    /// Puts the camera where it aims to be, at once.
    virtual void MoveCameraInstant() {}
    /// A 2D perspective camera's vanishing-point shift.
    virtual Engine::Vector2 GetPerspectiveOffset() const { return {}; }

    /// The main camera follows this camera.
    bool IsActive() const;
    /// The engine camera that holds the lens: its own, else one in its children; none warns.
    Engine::Camera* GetEngineCamera() const;
    /// Where the view is taken from: the engine camera's object, else its own.
    Engine::Transform& CameraTransform() const;
    Char* TargetCharacter() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// A game camera only marks a viewpoint while a main camera renders the scene.
    void DisableOwnCameraUnderMain();

    Engine::Ref<Engine::Camera> camera_;
    Engine::Ref<Char> targetChar_;
};

}  // namespace Vela
