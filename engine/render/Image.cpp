/*
 * Fills and indexes RGBA pixel buffers, and routes image files through a codec created for one
 * call and released when it returns. Writes check the image before asking for a codec, so an empty
 * image is reported without needing one. The extension-based writer delegates to the PNG and JPEG
 * writers and so shares their checks.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/TextCase.h"
#include "engine/render/ImageCodec.h"
#include "engine/services/BackendTable.h"

namespace Engine {
namespace {

// Width, height and buffer are public and can disagree: a longer buffer passes, a shorter one does
// not. The emptiness test comes first because a negative size would become huge as size_t.
bool Valid(const Image& image) {
    return !image.Empty() &&
           image.rgba.size() >= static_cast<size_t>(image.width) * image.height * 4u;
}

// The first available codec; nullptr, after saying what the file was for, when none is.
std::unique_ptr<ImageCodec> Codec(const char* doing, const std::string& path) {
    std::unique_ptr<ImageCodec> codec =
        CreateBackend(RegisteredBackends().imageCodecs, {}, "image codec");
    if (!codec) {
        Log::Error(std::string("Cannot ") + doing + " " + path +
                   ": no image codec is registered (Engine::RegisterBackends adds one).");
    }
    return codec;
}

// Writing an empty image is the caller's mistake, said the same way for every format.
std::unique_ptr<ImageCodec> WritingCodec(const std::string& path, const Image& image) {
    if (!Valid(image)) {
        Log::Error("Cannot write an empty image to " + path);
        return nullptr;
    }
    return Codec("write the image file", path);
}

}  // namespace

void Image::Resize(int32_t w, int32_t h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    // The resize alone would leave pixels kept from an earlier, larger image, so every pixel is
    // written.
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
    // With width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    return rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4u;
}

bool ReadImageFile(const std::string& path, Image& out) {
    const std::unique_ptr<ImageCodec> codec = Codec("read the image file", path);
    return codec != nullptr && codec->Read(path, out);
}

bool WritePng(const std::string& path, const Image& image) {
    const std::unique_ptr<ImageCodec> codec = WritingCodec(path, image);
    return codec != nullptr && codec->WritePng(path, image);
}

bool WriteJpeg(const std::string& path, const Image& image, int32_t quality) {
    const std::unique_ptr<ImageCodec> codec = WritingCodec(path, image);
    return codec != nullptr && codec->WriteJpeg(path, image, std::clamp(quality, 1, 100));
}

bool WriteImageFile(const std::string& path, const Image& image) {
    // The lower-case copy only decides the format; SHOT.JPG is written as JPEG under its original
    // name.
    const std::string lower = ToLowerAscii(path);
    if (lower.ends_with(".jpg") || lower.ends_with(".jpeg")) {
        return WriteJpeg(path, image);
    }
    return WritePng(path, image);
}

}  // namespace Engine
