#pragma once
// A textured, tinted rectangle (content calls it "Image"): the whole texture stretched, nine-sliced
// (corners kept, edges and middle stretched), or filled part way from the left (a bar).

#include <cstdint>
#include <string>

#include "engine/math/Vector4.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiTextures.h"

namespace Engine {

enum class ImageType : int32_t { Simple = 0, Sliced = 1, Filled = 2 };

class UiImage : public UiGraphic {
public:
    /// An image file under the content folder; empty: plain colour.
    std::string texture;
    ImageType imageType = ImageType::Simple;
    /// Sliced: the borders that keep their size, in texture pixels (left, bottom, right, top).
    Vector4 border{};
    /// Sliced: canvas units per texture pixel of the borders.
    float borderScale = 1.0f;
    /// Filled: the part drawn, 0..1 from the left.
    float fillAmount = 1.0f;

    void VisitFields(FieldVisitor& v) override;
    void Fill(UiFill& fill) override;

private:
    void FillSliced(UiFill& fill, const Rect& r, UiTextureId id, Color c);
};

}  // namespace Engine
