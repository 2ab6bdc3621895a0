/*
 * Keeps the screen size and safe-area insets as process-wide values; SafeArea combines them at
 * each call, so the setters may run in any order.
 */
#include "engine/services/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
int32_t gWidth = 1280;
int32_t gHeight = 720;
struct Insets {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};
Insets gInsets;

float Inset(float value) {
    return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
}
}  // namespace

int32_t Screen::Width() {
    return gWidth;
}
int32_t Screen::Height() {
    return gHeight;
}
void Screen::SetSize(int32_t width, int32_t height) {
    gWidth = std::max(width, 1);
    gHeight = std::max(height, 1);
}

Rect Screen::SafeArea() {
    const float w = static_cast<float>(gWidth);
    const float h = static_cast<float>(gHeight);
    // Clamping keeps the rectangle on screen when insets exceed it: width 100 with left 80 and
    // right 50 gives x0 80 and x1 max(80, 50) = 80, an empty width.
    const float x0 = std::min(gInsets.left, w);
    const float y0 = std::min(gInsets.bottom, h);
    const float x1 = std::max(x0, w - gInsets.right);
    const float y1 = std::max(y0, h - gInsets.top);
    return Rect::MinMax(x0, y0, x1, y1);
}

void Screen::SetSafeAreaInsets(float left, float bottom, float right, float top) {
    gInsets = {Inset(left), Inset(bottom), Inset(right), Inset(top)};
}

}  // namespace Engine
