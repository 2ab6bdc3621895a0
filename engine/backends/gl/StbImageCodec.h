#pragma once
// Image files through stb_image and stb_image_write. This header names no stb type.

#include "engine/render/ImageCodec.h"

namespace Engine {

class StbImageCodec final : public ImageCodec {
public:
    bool Read(const std::string& path, Image& out) override;
    bool WritePng(const std::string& path, const Image& image) override;
    bool WriteJpeg(const std::string& path, const Image& image, int32_t quality) override;
};

}  // namespace Engine
