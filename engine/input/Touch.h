#pragma once
// One finger on the screen, as an input service reports it for the current frame.

#include <cstdint>

#include "engine/math/Vector2.h"

namespace Engine {

/// Where a finger is in its life on the screen during this frame.
enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

/// A touch for the current frame. Positions are screen pixels with the origin at the bottom-left
/// corner of the screen, y growing upwards.
struct Touch {
    int32_t fingerId = -1;  ///< stable for the touch's whole life; -1 in the default (no touch)
    TouchPhase phase = TouchPhase::Canceled;
    Vector2 position{};       ///< where the finger is now
    Vector2 deltaPosition{};  ///< how far it moved since the previous frame
};

}  // namespace Engine
