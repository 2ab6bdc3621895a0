#pragma once
// The framework's main camera: it follows the attached game camera and draws fades and borders.
// Thin for now: cameras arrive with their own subsystem. The forced overlay is already real, as
// restarts and skips hold the screen black through it.

#include <cstdint>

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "velakit/save/PlayerData.h"

namespace Engine {
class Camera;
}

namespace Vela {

class _Camera;

class MainCamera final : public Engine::Component {
public:
    /// Frames for which a forced overlay is held.
    int32_t overlayFrames = 0;

    /// Scene start-up.
    void OnInitGameEngine(bool hideWhileLoading);
    /// Every frame after the per-frame updates.
    void _LateUpdate();
    void ForceOverlayForFrames(int32_t numFrames);
    bool IsShowingForcedOverlay() const { return overlayFrames > 0; }

    /// The engine camera this main camera drives: on its own object, else the engine's main
    /// camera; nullptr when there is none.
    Engine::Camera* GetCamera() const;
    /// The ray from the camera through a point of the screen (pixels, origin bottom-left). With
    /// no camera, a ray from the object's position along its forward.
    Engine::Ray ScreenPointToRay(const Engine::Vector2& screenPixels) const;

    /// The game camera the main camera follows, or none.
    _Camera* GetAttachedCamera() const;
    /// Attaches a game camera and raises the camera-switch event when it changes.
    void SetGameCamera(_Camera* camera, float transitionTime = 0.0f);

    /// Stand-ins until the camera subsystem stores the camera in the player's record.
    PlayerData SaveData(PlayerData playerData) { return playerData; }
    void LoadData(const PlayerData& /*playerData*/, bool /*snapCamera*/ = true) {}

    // Drawing pass.
    void DrawCameraFade() {}
    void DrawBorders() {}

private:
    Engine::Ref<_Camera> attachedCamera_;
};

}  // namespace Vela
