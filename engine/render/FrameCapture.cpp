#include "engine/render/FrameCapture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Engine {

bool CaptureCamera(Renderer& renderer, const Camera& camera, Image& out) {
    Image screen;
    if (!renderer.CaptureScreen(screen) || screen.Empty()) {
        return false;
    }
    // Rounded as the renderer rounds the viewport, and clipped to the frame it read.
    const Rect rect = camera.PixelRect();
    const int32_t x0 = std::clamp(static_cast<int32_t>(std::lround(rect.x)), 0, screen.width);
    const int32_t y0 = std::clamp(static_cast<int32_t>(std::lround(rect.y)), 0, screen.height);
    const int32_t x1 = std::clamp(static_cast<int32_t>(std::lround(rect.xMax())), x0, screen.width);
    const int32_t y1 =
        std::clamp(static_cast<int32_t>(std::lround(rect.yMax())), y0, screen.height);
    if (x1 == x0 || y1 == y0) {
        return false;
    }
    Image part;
    part.Resize(x1 - x0, y1 - y0);
    const size_t rowBytes = static_cast<size_t>(part.width) * 4u;
    for (int32_t row = 0; row < part.height; ++row) {
        // Rect y counts from the bottom, image rows from the top.
        const int32_t source = screen.height - y1 + row;
        std::memcpy(part.rgba.data() + static_cast<size_t>(row) * rowBytes,
                    screen.Pixel(x0, source), rowBytes);
    }
    out = std::move(part);
    return true;
}

}  // namespace Engine
