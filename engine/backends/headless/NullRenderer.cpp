/*
 * Sizes the caller's image to the current screen and reports success.
 */
#include "engine/backends/headless/NullRenderer.h"

#include "engine/services/Screen.h"

namespace Engine {

bool NullRenderer::CaptureScreen(Image& out) {
    out.Resize(Screen::Width(), Screen::Height());
    return true;
}

}  // namespace Engine
