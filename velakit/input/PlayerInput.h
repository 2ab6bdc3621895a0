#pragma once
// Turns the frame's raw input into the framework's click and drag model (game engine object).
// Thin for now: the input model arrives with pointer and touch input. Its answers are plain
// fields so that scenes and tests can set them meanwhile.

#include <cstdint>

#include "engine/scene/Component.h"

namespace Vela {

/// The frame's click state.
enum class MouseState : int32_t {
    Normal = 0,
    SingleClick = 1,
    RightClick = 2,
    DoubleClick = 3,
    HeldDown = 4,
    LetGo = 5,
};

class PlayerInput final : public Engine::Component {
public:
    /// The game's own time scale, which the framework restores after a pause.
    float timeScale = 1;
    /// The frame's click state.
    MouseState mouseState = MouseState::Normal;
    /// Stands in for a running conversation until dialogue exists.
    bool inConversation = false;

    /// Scene start-up: the cursor lock.
    void OnInitGameEngine() {}
    bool IsInConversation(bool alsoPendingOption) const;
    /// Makes the input drop any object it is dragging.
    void LetGo() {}

    // Per-frame work, called by the state handler.
    void DetectConversationInputs() {}
    void UpdateInput() {}
    void UpdateDirectInput(bool isInGameplay);
    void _FixedUpdate() {}
    void DetectConversationNumerics() {}
    void DrawDragLine() {}
};

}  // namespace Vela
