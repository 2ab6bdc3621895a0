// The one place the stb image reader and writer are compiled.
#include "engine/backends/gl/StbImageCodec.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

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

namespace {

// stb hands the encoded bytes over in pieces; they go straight into the replacing file, so a
// crash mid-write leaves the previous picture rather than half of a new one.
void AppendToFile(void* context, void* data, int size) {
    static_cast<AtomicFile*>(context)->Append(
        std::string_view(static_cast<const char*>(data), static_cast<size_t>(size)));
}

bool Finish(AtomicFile& file, bool encoded, const char* kind) {
    if (!encoded) {
        file.Discard();
        Log::Error(std::string("Could not encode the ") + kind + " file " + file.Target().string());
        return false;
    }
    if (!file.Commit()) {
        Log::Error(file.Error());
        return false;
    }
    return true;
}

}  // namespace

bool StbImageCodec::WritePng(const std::string& path, const Image& image) {
    AtomicFile file(path);
    const bool encoded = stbi_write_png_to_func(AppendToFile, &file, image.width, image.height, 4,
                                                image.rgba.data(), image.width * 4) != 0;
    return Finish(file, encoded, "PNG");
}

bool StbImageCodec::WriteJpeg(const std::string& path, const Image& image, int32_t quality) {
    AtomicFile file(path);
    const bool encoded = stbi_write_jpg_to_func(AppendToFile, &file, image.width, image.height, 4,
                                                image.rgba.data(), quality) != 0;
    return Finish(file, encoded, "JPEG");
}

}  // namespace Engine
