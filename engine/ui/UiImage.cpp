/*
 * Turns the last placement into quads by image type: one whole quad, one cut short from the right,
 * or a grid of nine whose corners keep their size while the rest stretches. UiFill::Add drops
 * empty pieces, so the code here need not test for them.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/ui/UiFill.h"
#include "engine/ui/detail/UiNumbers.h"

namespace Engine {
using detail::NonNegative;

void UiImage::VisitFields(FieldVisitor& v) {
    UiGraphic::VisitFields(v);
    v.Field("texture", texture);
    v.Field("imageType", imageType);
    v.Field("border", border);
    v.Field("borderScale", borderScale);
    v.Field("fillAmount", fillAmount);
}

void UiImage::Fill(UiFill& fill) {
    const Rect r = Placement().rect;
    const UiTextureId id = TextureFor(texture);
    const Color c = DrawColor();
    switch (imageType) {
        case ImageType::Sliced:
            FillSliced(fill, r, id, c);
            return;
        case ImageType::Filled: {
            // Rectangle and u range shrink by the same fraction, so the picture is revealed from
            // the left, not squeezed: 0.25 of a 200-wide image draws 50 units with u from 0 to
            // 0.25. A non-finite amount counts as 0.
            const float amount = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0;
            fill.Add({r.x, r.y, r.width * amount, r.height}, {0.0f, 0.0f, amount, 1.0f}, c, id);
            return;
        }
        case ImageType::Simple:
            break;
    }
    fill.Add(r, {0.0f, 0.0f, 1.0f, 1.0f}, c, id);
}

void UiImage::FillSliced(UiFill& fill, const Rect& r, UiTextureId id, Color c) {
    // At least 1, because the sizes divide the borders below.
    const float texW = static_cast<float>(std::max(UiTextures::Width(id), 1));
    const float texH = static_cast<float>(std::max(UiTextures::Height(id), 1));
    // Borders in texture pixels, never more than the texture has.
    const float left = std::min(NonNegative(border.x), texW);
    const float right = std::min(NonNegative(border.z), texW - left);
    const float bottom = std::min(NonNegative(border.y), texH);
    const float top = std::min(NonNegative(border.w), texH - bottom);
    const float scale = NonNegative(borderScale);
    // A rectangle narrower than its two borders shrinks them alike rather than overlapping them.
    const float shrinkX = (left + right) * scale > r.width && left + right > 0
                              ? r.width / ((left + right) * scale)
                              : 1.0f;
    const float shrinkY = (bottom + top) * scale > r.height && bottom + top > 0
                              ? r.height / ((bottom + top) * scale)
                              : 1.0f;
    const float xs[4] = {r.x, r.x + left * scale * shrinkX, r.xMax() - right * scale * shrinkX,
                         r.xMax()};
    const float ys[4] = {r.y, r.y + bottom * scale * shrinkY, r.yMax() - top * scale * shrinkY,
                         r.yMax()};
    const float us[4] = {0.0f, left / texW, 1.0f - right / texW, 1.0f};
    // v runs from the texture's top row down; canvas y runs up.
    const float vs[4] = {1.0f, 1.0f - bottom / texH, top / texH, 0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect piece = Rect::MinMax(xs[col], ys[row], xs[col + 1], ys[row + 1]);
            // `vs` falls as the row rises, so the next row's entry is the minimum. With a 64-pixel
            // texture and a bottom border of 16, row 0 takes v from 0.75 to 1.
            const Rect uv = Rect::MinMax(us[col], vs[row + 1], us[col + 1], vs[row]);
            fill.Add(piece, uv, c, id);
        }
    }
}

}  // namespace Engine
