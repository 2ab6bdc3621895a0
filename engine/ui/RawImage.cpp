/*
 * Draws one quad over the element's laid-out rectangle in the graphic's colour, textured by the
 * named file or, with no name, by `textureId`.
 */
#include "engine/ui/RawImage.h"

#include "engine/content/FieldVisitor.h"
#include "engine/ui/UiFill.h"

namespace Engine {

void RawImage::VisitFields(FieldVisitor& v) {
    UiGraphic::VisitFields(v);
    v.Field("texture", texture);
    v.Field("uvRect", uvRect);
}

void RawImage::Fill(UiFill& fill) {
    const UiTextureId id = texture.empty() ? textureId : TextureFor(texture);
    fill.Add(Placement().rect, uvRect, DrawColor(), id);
}

}  // namespace Engine
