/*
 * Maps a pointer position to a value and the value back to anchors. A press or drag is converted
 * to canvas units, then to a fraction of the slider's length, then to a value that SetValue clamps
 * and announces. At each layout the value becomes a fraction again and sets the anchors of the
 * fill and the handle, so pointer code need not touch them.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Slider::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("minValue", minValue);
    v.Field("maxValue", maxValue);
    v.Field("wholeNumbers", wholeNumbers);
    v.Field("value", value);
    v.Field("direction", direction);
    v.Field("fillRect", fillRect);
    v.Field("handleRect", handleRect);
}

float Slider::Clamped(float v) const {
    // The ends may be given in either order, so they are sorted before clamping.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    if (!std::isfinite(v)) {
        v = low;
    }
    v = std::clamp(v, low, high);
    // Rounding can step outside fractional ends, hence the second clamp: with ends 0.4 and 2.6, a
    // value of 2.6 rounds to 3 and is brought back to 2.
    return wholeNumbers ? std::clamp(std::round(v), std::ceil(low), std::floor(high)) : v;
}

void Slider::SetValue(float newValue, bool notify) {
    const float kept = Clamped(newValue);
    // Compared after clamping, so dragging on past an end raises no further signals.
    if (kept == value) {
        return;
    }
    value = kept;
    if (notify) {
        onValueChanged.Raise(value);
    }
}

float Slider::NormalizedValue() const {
    const float span = maxValue - minValue;
    // `value` can be written directly, so it is clamped again here. A descending range works
    // because the signs cancel: from 10 to 0, 2.5 gives -7.5 / -10 = 0.75.
    return span != 0.0f && std::isfinite(span)
               ? std::clamp((Clamped(value) - minValue) / span, 0.0f, 1.0f)
               : 0.0f;
}

bool Slider::HandlesPointer(PointerKind kind) const {
    // Taking drags as well keeps a scroll area above from moving while the handle is dragged.
    return kind == PointerKind::Drag || Selectable::HandlesPointer(kind);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vector2 screen) {
    const RectTransform* own = GetRectTransform();
    const Canvas* canvas = own != nullptr ? own->LaidOutIn() : nullptr;
    Vector2 point;
    if (!IsInteractable() || canvas == nullptr || !canvas->ScreenToCanvasPoint(screen, point)) {
        return;
    }
    const Rect r = own->CanvasRect();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const float length = horizontal ? r.width : r.height;
    // Written as a negated test so that a NaN length is refused along with zero and negative ones.
    if (!(length > 0.0f)) {
        return;
    }
    float t =
        std::clamp(horizontal ? (point.x - r.x) / length : (point.y - r.y) / length, 0.0f, 1.0f);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) {
        t = 1.0f - t;
    }
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnLaidOut(const UiPlacement& placement) {
    Selectable::OnLaidOut(placement);
    const float t = NormalizedValue();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // At t = 0.25 a reversed slider fills from 0.75 to 1 with its handle at 0.75; a forward one
    // fills from 0 to 0.25 with its handle at 0.25.
    const float from = reversed ? 1.0f - t : 0.0f;
    const float to = reversed ? 1.0f : t;
    const float at = reversed ? 1.0f - t : t;
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = horizontal ? Vector2{from, 0.0f} : Vector2{0.0f, from};
        fill->anchorMax = horizontal ? Vector2{to, 1.0f} : Vector2{1.0f, to};
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = horizontal ? Vector2{at, 0.0f} : Vector2{0.0f, at};
        handle->anchorMax = horizontal ? Vector2{at, 1.0f} : Vector2{1.0f, at};
    }
}

}  // namespace Engine
