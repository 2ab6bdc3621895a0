#include "engine/services/Screen.h"

#include <algorithm>

namespace Engine {
namespace {
int32_t gWidth = 1280;
int32_t gHeight = 720;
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

}  // namespace Engine
