#pragma once
// The framework's main camera: it follows the attached game camera and draws fades and borders.
// Thin for now: cameras arrive with their own subsystem. The forced overlay is already real, as
// restarts and skips hold the screen black through it.

#include <cstdint>

#include "engine/scene/Component.h"

namespace Vela {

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

    // Drawing pass.
    void DrawCameraFade() {}
    void DrawBorders() {}
};

}  // namespace Vela
