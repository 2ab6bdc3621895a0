/*
 * Turns anchors, pivot and offsets into a rectangle, and answers queries about the last layout.
 * Place works only from the element's fields and the parent given. The queries read the rectangle,
 * canvas and frame number kept from that layout, so they lag behind fields changed since.
 */
#include "engine/ui/RectTransform.h"

#include "engine/content/FieldVisitor.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void RectTransform::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
    v.Field("fitSafeArea", fitSafeArea);
}

Rect RectTransform::Place(const Rect& parent) const {
    const Vector2 low = parent.Position() + Vector2::Scale(anchorMin, parent.Size());
    const Vector2 high = parent.Position() + Vector2::Scale(anchorMax, parent.Size());
    // Parent x 0, width 200, anchors 0 and 1, sizeDelta -20, pivot 0.5: the width is 180, the
    // pivot lands at 100 and the left edge at 10.
    const Vector2 size = high - low + sizeDelta;
    const Vector2 pivotAt =
        low + Vector2::Scale(high - low, pivot) + anchoredPosition + animatedOffset;
    const Vector2 origin = pivotAt - Vector2::Scale(size, pivot);
    return {origin.x, origin.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
    const Canvas* canvas = canvas_.Get();
    if (canvas == nullptr || canvas->renderMode == CanvasRenderMode::World) {
        return canvasRect_;
    }
    const float s = canvas->Scale();
    return {canvasRect_.x * s, canvasRect_.y * s, canvasRect_.width * s, canvasRect_.height * s};
}

Canvas* RectTransform::LaidOutIn() const {
    return canvas_.Get();
}

bool RectTransform::WasLaidOut() const {
    // Frame 0 stands for no layout yet. The + 1 accepts the previous frame's layout: in frame 10 a
    // layout of frame 9 counts, one of frame 8 does not.
    return canvas_ && layoutFrame_ != 0 && layoutFrame_ + 1 >= Time::FrameCount();
}

}  // namespace Engine
