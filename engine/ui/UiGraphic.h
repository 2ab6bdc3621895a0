#pragma once
// A UI element that draws: an image, a raw image or a text. Graphics draw in hierarchy order
// and are what the pointer hits.

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiTextures.h"

namespace Engine {

class UiFill;

class UiGraphic : public UiElement {
public:
    Color color = Color::White();
    /// Whether the pointer hits it (and so stops at it, whatever lies under it).
    bool pointerTarget = true;

    void VisitFields(FieldVisitor& v) override;

    /// Multiplies `color` while set (a button's state colours); white when none.
    void SetTint(Color tint) { tint_ = tint; }
    Color Tint() const { return tint_; }
    /// The colour it draws with.
    Color DrawColor() const { return color * tint_; }

    /// Adds its quads for the last layout's placement.
    virtual void Fill(UiFill& fill) = 0;

protected:
    /// The texture of an image file (the white texture for none), looked up again only when
    /// the path changes.
    UiTextureId TextureFor(const std::string& path);

private:
    Color tint_ = Color::White();
    std::string loadedPath_;
    UiTextureId loadedId_ = kUiWhiteTexture;
};

}  // namespace Engine
