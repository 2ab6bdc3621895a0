/*
 * Visits a graphic's fields and remembers the texture of the last path asked for.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/content/FieldVisitor.h"

namespace Engine {

void UiGraphic::VisitFields(FieldVisitor& v) {
    UiElement::VisitFields(v);
    v.Field("color", color);
    v.Field("pointerTarget", pointerTarget);
}

UiTextureId UiGraphic::TextureFor(const std::string& path) {
    if (path != loadedPath_) {
        // Stored before the lookup, so whatever id comes back is kept until the path changes.
        loadedPath_ = path;
        loadedId_ = path.empty() ? kUiWhiteTexture : UiTextures::FromFile(path);
    }
    return loadedId_;
}

}  // namespace Engine
