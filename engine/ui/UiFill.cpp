/*
 * Begin stores an element's clip and alpha, and Add applies them to each following quad, so Begin
 * must come first for every element.
 */
#include "engine/ui/UiFill.h"

#include <cmath>

namespace Engine {

void UiFill::Begin(const UiPlacement& placement) {
    clip_ = placement.clip.width < 0.0f ? placement.clip : ToOutput(placement.clip);
    alpha_ = placement.alpha;
}

Rect UiFill::ToOutput(const Rect& r) const {
    // Flips y about the canvas height: height 100, scale 2, y 10 and rectangle height 20 give a
    // top of (100 - 30) * 2 = 140.
    return {r.x * scale_, (canvasHeight_ - r.yMax()) * scale_, r.width * scale_, r.height * scale_};
}

void UiFill::Add(const Rect& canvasRect, const Rect& uv, Color color, UiTextureId texture) {
    color.a *= alpha_;
    // Also refuses rectangles that authored numbers made infinite or not a number.
    if (!(color.a > 0.0f) || !(canvasRect.width > 0.0f) || !(canvasRect.height > 0.0f) ||
        !std::isfinite(canvasRect.x + canvasRect.y + canvasRect.width + canvasRect.height)) {
        return;
    }
    list_.Add(UiQuad{ToOutput(canvasRect), uv, color, texture, clip_});
}

}  // namespace Engine
