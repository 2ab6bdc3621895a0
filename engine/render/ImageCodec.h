#pragma once
// Reads and writes image files for the engine's image functions (engine/render/Image.h), which
// check the images and pick the format; a backend implements the file formats.

#include <cstdint>
#include <string>

#include "engine/render/Image.h"

namespace Engine {

class ImageCodec {
public:
    virtual ~ImageCodec() = default;

    /// Reads a PNG, JPEG, BMP or TGA file as RGBA. False (and `out` untouched) when it cannot.
    virtual bool Read(const std::string& path, Image& out) = 0;
    /// Writes a PNG of a non-empty image; false (with a logged error) when it cannot.
    virtual bool WritePng(const std::string& path, const Image& image) = 0;
    /// Writes a JPEG of a non-empty image at `quality` 1..100; false (logged) when it cannot.
    virtual bool WriteJpeg(const std::string& path, const Image& image, int32_t quality) = 0;
};

}  // namespace Engine
