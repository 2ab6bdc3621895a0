#include "engine/ui/ScrollArea.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {
// How far content spanning [low, high] may move along one axis so that it still covers the
// view's [viewLow, viewHigh]; content shorter than the view keeps its high end on the view's.
float Kept(float move, float low, float high, float viewLow, float viewHigh, bool alignHigh) {
    if (high - low <= viewHigh - viewLow) {
        return alignHigh ? viewHigh - high : viewLow - low;
    }
    return std::clamp(move, viewHigh - high, viewLow - low);
}
}  // namespace

void ScrollArea::VisitFields(FieldVisitor& v) {
    UiElement::VisitFields(v);
    v.Field("content", content);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    v.Field("wheelStep", wheelStep);
}

void ScrollArea::OnScroll(const PointerEvent& e) {
    ScrollBy(e.delta * -wheelStep);
}

void ScrollArea::OnDrag(const PointerEvent& e) {
    const RectTransform* view = GetRectTransform();
    const Canvas* canvas = view != nullptr ? view->LaidOutIn() : nullptr;
    Vector2 now;
    Vector2 before;
    if (canvas != nullptr && canvas->ScreenToCanvasPoint(e.position, now) &&
        canvas->ScreenToCanvasPoint(e.position - e.delta, before)) {
        ScrollBy(now - before);
    }
}

void ScrollArea::ScrollBy(Vector2 delta) {
    RectTransform* moved = content.Get();
    const RectTransform* view = GetRectTransform();
    if (moved == nullptr || view == nullptr || !moved->WasLaidOut()) {
        return;
    }
    const Rect c = moved->CanvasRect();
    const Rect v = view->CanvasRect();
    Vector2 step{};
    step.x = Kept(horizontal ? delta.x : 0.0f, c.xMin(), c.xMax(), v.xMin(), v.xMax(), false);
    step.y = Kept(vertical ? delta.y : 0.0f, c.yMin(), c.yMax(), v.yMin(), v.yMax(), true);
    moved->anchoredPosition += step;
}

}  // namespace Engine
