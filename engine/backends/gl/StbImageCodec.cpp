// The one place the stb image reader and writer are compiled.
#include "engine/backends/gl/StbImageCodec.h"

#include <string>

#include "engine/core/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace Engine {

bool StbImageCodec::Read(const std::string& path, Image& out) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        Log::Debug("Could not read image " + path + ": " + stbi_failure_reason());
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4u);
    stbi_image_free(pixels);
    return true;
}

bool StbImageCodec::WritePng(const std::string& path, const Image& image) {
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4) == 0) {
        Log::Error("Could not write the PNG file " + path);
        return false;
    }
    return true;
}

bool StbImageCodec::WriteJpeg(const std::string& path, const Image& image, int32_t quality) {
    if (stbi_write_jpg(path.c_str(), image.width, image.height, 4, image.rgba.data(), quality) ==
        0) {
        Log::Error("Could not write the JPEG file " + path);
        return false;
    }
    return true;
}

}  // namespace Engine
