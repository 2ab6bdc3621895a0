#pragma once
// The size of the game's screen (the window's drawable area, or the headless screen), and the
// part of it that nothing of the device covers (notches, rounded corners, system bars).

#include <cstdint>

#include "engine/math/Rect.h"

namespace Engine {

class Screen {
public:
    static int32_t Width();
    static int32_t Height();
    /// Sizes below 1 are taken as 1.
    static void SetSize(int32_t width, int32_t height);

    /// The safe area in pixels, origin bottom-left: the screen less its insets, never larger
    /// than the screen and never negative in size.
    static Rect SafeArea();
    /// Pixels the device covers on each side; negative or non-finite insets count as 0. They
    /// stay as set when the screen's size changes.
    static void SetSafeAreaInsets(float left, float bottom, float right, float top);
};

}  // namespace Engine
