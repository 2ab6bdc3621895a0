#pragma once
// The direction of a fade, shared by the camera's full-screen fade and the menus' transitions.

#include <cstdint>

namespace Vela {

enum class FadeType : int32_t { fadeIn = 0, fadeOut = 1 };

}  // namespace Vela
