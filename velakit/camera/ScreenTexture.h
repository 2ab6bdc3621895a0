#pragma once
// A texture the main camera draws over the screen: an image file's (borrowed from the UI's
// texture table, which keeps it), or a picture of the screen it made itself (owned: given back to
// the table when this is replaced or destroyed, so the fades, crossfades and overlays of a long
// session hold only the pictures they still show).

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Image.h"
#include "engine/ui/UiTextures.h"

namespace Vela {

class ScreenTexture {
public:
    ScreenTexture() = default;
    ~ScreenTexture() { Reset(); }
    ScreenTexture(ScreenTexture&& other) noexcept { *this = std::move(other); }
    ScreenTexture& operator=(ScreenTexture&& other) noexcept;
    ScreenTexture(const ScreenTexture&) = delete;
    ScreenTexture& operator=(const ScreenTexture&) = delete;

    /// The image file under the content folder; an empty path is plain `tint` (black for
    /// fades).
    static ScreenTexture FromFile(const std::string& contentPath,
                                  Engine::Color tint = Engine::Color::White());
    /// Plain colour.
    static ScreenTexture Plain(Engine::Color tint);
    /// A picture made at run time; its table entry lives as long as this does.
    static ScreenTexture FromPicture(std::shared_ptr<const Engine::Image> picture);

    bool IsSet() const { return isSet_; }
    Engine::UiTextureId Id() const { return id_; }
    Engine::Color Tint() const { return tint_; }
    /// The picture behind an owned texture (to hand across a scene change); null otherwise.
    const std::shared_ptr<const Engine::Image>& Picture() const { return picture_; }
    /// Gives an owned entry back and forgets the texture.
    void Reset();

private:
    Engine::UiTextureId id_ = Engine::kUiWhiteTexture;
    Engine::Color tint_ = Engine::Color::White();
    std::shared_ptr<const Engine::Image> picture_;
    bool isSet_ = false;
    bool owned_ = false;
};

}  // namespace Vela
