/*
 * Creates the textures drawn over the screen and tracks which table entries must be given back.
 * `owned_` decides that: FromPicture sets it, a move hands it on, and Reset releases the entry
 * before returning to the unset white default.
 */
#include "velakit/camera/ScreenTexture.h"

#include <utility>

namespace Vela {

ScreenTexture& ScreenTexture::operator=(ScreenTexture&& other) noexcept {
    if (this != &other) {
        // The entry held so far is released before its id is overwritten, or it could no longer be
        // given back.
        Reset();
        id_ = std::exchange(other.id_, Engine::kUiWhiteTexture);
        tint_ = other.tint_;
        picture_ = std::move(other.picture_);
        isSet_ = std::exchange(other.isSet_, false);
        // Clearing the source's flag leaves a single owner, so its destructor does not release the
        // same entry.
        owned_ = std::exchange(other.owned_, false);
    }
    return *this;
}

ScreenTexture ScreenTexture::FromFile(const std::string& contentPath, Engine::Color tint) {
    ScreenTexture texture = Plain(tint);
    if (!contentPath.empty()) {
        texture.id_ = Engine::UiTextures::FromFile(contentPath);
    }
    return texture;
}

ScreenTexture ScreenTexture::Plain(Engine::Color tint) {
    ScreenTexture texture;
    texture.tint_ = tint;
    texture.isSet_ = true;
    return texture;
}

ScreenTexture ScreenTexture::FromPicture(std::shared_ptr<const Engine::Image> picture) {
    ScreenTexture texture;
    if (picture == nullptr || picture->Empty()) {
        return texture;
    }
    texture.id_ = Engine::UiTextures::Create(*picture);
    texture.picture_ = std::move(picture);
    texture.isSet_ = true;
    // The shared white texture is not counted as owned, so Reset leaves it alone.
    texture.owned_ = texture.id_ != Engine::kUiWhiteTexture;
    return texture;
}

void ScreenTexture::Reset() {
    if (owned_) {
        Engine::UiTextures::Release(id_);
    }
    id_ = Engine::kUiWhiteTexture;
    tint_ = Engine::Color::White();
    picture_.reset();
    isSet_ = false;
    owned_ = false;
}

}  // namespace Vela
