#pragma once
// A picture a slot shows from a file outside the content folder (a save's screenshot): read
// once per path, and let go when the slot shows something else or the element goes.

#include <string>

#include "engine/render/Image.h"
#include "engine/ui/UiTextures.h"

namespace Vela::detail {

class SlotTexture {
public:
    SlotTexture() = default;
    SlotTexture(const SlotTexture&) = delete;
    SlotTexture& operator=(const SlotTexture&) = delete;
    SlotTexture(SlotTexture&& other) noexcept { *this = std::move(other); }
    SlotTexture& operator=(SlotTexture&& other) noexcept {
        if (this != &other) {
            Release();
            path_ = std::move(other.path_);
            id_ = other.id_;
            other.id_ = Engine::kUiWhiteTexture;
            other.path_.clear();
        }
        return *this;
    }
    ~SlotTexture() { Release(); }

    /// The texture of the file at `path`; the white texture for an empty path or a file that
    /// cannot be read.
    Engine::UiTextureId For(const std::string& path) {
        if (path == path_) {
            return id_;
        }
        Release();
        path_ = path;
        Engine::Image image;
        if (!path.empty() && Engine::ReadImageFile(path, image)) {
            id_ = Engine::UiTextures::Create(image);
        }
        return id_;
    }

private:
    void Release() {
        if (id_ != Engine::kUiWhiteTexture) {
            Engine::UiTextures::Release(id_);
        }
        id_ = Engine::kUiWhiteTexture;
        path_.clear();
    }

    std::string path_;
    Engine::UiTextureId id_ = Engine::kUiWhiteTexture;
};

}  // namespace Vela::detail
