#pragma once
// The size of the game's screen (the window's drawable area, or the headless screen).

#include <cstdint>

namespace Engine {

class Screen {
public:
    static int32_t Width();
    static int32_t Height();
    /// Sizes below 1 are taken as 1.
    static void SetSize(int32_t width, int32_t height);
};

}  // namespace Engine
