#pragma once
// The value types of the cameras: how a timed change is shaped, and the main camera's modes.

#include <cstdint>

#include "velakit/core/FadeType.h"

namespace Vela {

/// The shape of a timed change (camera transitions, moveables), as a function of progress 0..1.
enum class MoveMethod : int32_t {
    Linear = 0,
    Smooth = 1,
    /// As Smooth; camera transitions blend its rotation linearly instead of spherically.
    Curved = 2,
    EaseIn = 3,
    EaseOut = 4,
    CustomCurve = 5,
};

enum class MainCameraMode : int32_t { NormalSnap = 0, NormalTransition = 1 };

/// What a fade does while the game is paused.
enum class CameraFadePauseBehaviour : int32_t {
    /// Ends at once (the screen clears).
    Cancel = 0,
    /// Freezes with game time.
    Hold = 1,
    /// Keeps its place but is not drawn.
    Hide = 2,
    /// Runs on unscaled time.
    Continue = 3,
};

enum class CameraShakeEffect : int32_t { Translate = 0, Rotate = 1, TranslateAndRotate = 2 };

enum class FirstPersonHeadBobMethod : int32_t {
    BuiltIn = 0,
    CustomAnimation = 1,
    CustomScript = 2,
};

/// How a drag camera's axis moves.
enum class RotationLock : int32_t { Free = 0, Locked = 1, Limited = 2 };

/// How a split screen divides the screen: along a horizontal line (one view above the other), a
/// vertical one (side by side), or one view boxed over the other.
enum class CameraSplitOrientation : int32_t { Horizontal = 0, Vertical = 1, Overlay = 2 };

}  // namespace Vela
