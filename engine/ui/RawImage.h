#pragma once
// A texture drawn as it is, or the part of it `uvRect` names (no slicing).

#include <string>

#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiTextures.h"

namespace Engine {

class RawImage : public UiGraphic {
public:
    /// An image file under the content folder; empty: plain colour (or `textureId`).
    std::string texture;
    /// The part of the texture drawn, 0..1 with v = 0 at its top row.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    /// A texture made at run time (a camera's picture); used while `texture` is empty.
    UiTextureId textureId = kUiWhiteTexture;

    void VisitFields(FieldVisitor& v) override;
    void Fill(UiFill& fill) override;
};

}  // namespace Engine
