// The one place the stb image reader and writer are compiled; engine/render/Image.h declares
// what they are used for.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Image.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace Engine {
namespace {

// The stb writers take a bare pointer and read width * height * 4 bytes from it, so a shorter
// buffer has to be refused here; a 2 by 2 image needs at least 16 bytes.
bool Valid(const Image& image) {
    return !image.Empty() &&
           image.rgba.size() >= static_cast<size_t>(image.width) * image.height * 4u;
}

// Only the letters A to Z of `text` are lowered, so `suffix` must be given in lower case to match.
bool EndsWithNoCase(const std::string& text, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (text.size() < n) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        const char a = text[text.size() - n + i];
        const char lower = a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a;
        if (lower != suffix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

// `out` is changed only after the file has decoded, so on failure the caller keeps the image it
// had.
bool ReadImageFile(const std::string& path, Image& out) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb expand any file to RGBA; `channels` receives the file's own
    // count and is not used.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        Log::Debug("Could not read image " + path + ": " + stbi_failure_reason());
        return false;
    }
    out.width = w;
    out.height = h;
    // The pixels are copied because stb made the allocation, which has to go back through
    // stbi_image_free.
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4u);
    stbi_image_free(pixels);
    return true;
}

bool WritePng(const std::string& path, const Image& image) {
    if (!Valid(image)) {
        Log::Error("Cannot write an empty image to " + path);
        return false;
    }
    // The last argument is the stride in bytes between rows, which lie one after another without
    // padding. A result of 0 means failure.
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4) == 0) {
        Log::Error("Could not write the PNG file " + path);
        return false;
    }
    return true;
}

// JPEG has no alpha channel, so the alpha bytes passed along are not stored.
bool WriteJpeg(const std::string& path, const Image& image, int32_t quality) {
    if (!Valid(image)) {
        Log::Error("Cannot write an empty image to " + path);
        return false;
    }
    // Out-of-range qualities are pulled to the nearest end: 0 becomes 1 and 250 becomes 100.
    if (stbi_write_jpg(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                       std::clamp(quality, 1, 100)) == 0) {
        Log::Error("Could not write the JPEG file " + path);
        return false;
    }
    return true;
}

// The name's ending picks the format, and whatever is not JPEG gets PNG data, even under a name
// such as "shot.bmp".
bool WriteImageFile(const std::string& path, const Image& image) {
    if (EndsWithNoCase(path, ".jpg") || EndsWithNoCase(path, ".jpeg")) {
        return WriteJpeg(path, image);
    }
    return WritePng(path, image);
}

}  // namespace Engine
