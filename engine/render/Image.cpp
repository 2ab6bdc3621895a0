#include "engine/render/Image.h"

namespace Engine {

void Image::Resize(int32_t w, int32_t h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = a;
    }
}

const uint8_t* Image::Pixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) {
        return nullptr;
    }
    return rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4u;
}

}  // namespace Engine
