#pragma once
// An 8-bit RGBA image in memory (screenshots, textures), and reading and writing image files.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct Image {
    int32_t width = 0;
    int32_t height = 0;
    /// Rows top to bottom, 4 bytes per pixel.
    std::vector<uint8_t> rgba;

    /// Allocates width x height pixels of one colour.
    void Resize(int32_t w, int32_t h, uint8_t r = 0, uint8_t g = 0, uint8_t b = 0, uint8_t a = 255);
    bool Empty() const { return width <= 0 || height <= 0; }
    /// Pixel (x, y), y counted from the top; out of range gives nullptr.
    const uint8_t* Pixel(int32_t x, int32_t y) const;
};

// The image files go through the registered image codec; without one they fail with a logged
// error.

/// Reads a PNG, JPEG, BMP or TGA file as RGBA. False (and `out` untouched) when it cannot.
bool ReadImageFile(const std::string& path, Image& out);
/// Writes a PNG. False when the image is empty or the file cannot be written.
bool WritePng(const std::string& path, const Image& image);
/// Writes a JPEG; quality is 1..100 (clamped).
bool WriteJpeg(const std::string& path, const Image& image, int32_t quality = 90);
/// Writes PNG or JPEG, chosen by the file's extension (.jpg/.jpeg, otherwise PNG).
bool WriteImageFile(const std::string& path, const Image& image);

}  // namespace Engine
