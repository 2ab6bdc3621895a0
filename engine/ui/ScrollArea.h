#pragma once
// A view onto content larger than itself: dragging moves the content, kept so that it always
// covers the view (content smaller than the view stays at its top-left), and what lies outside
// the view is clipped away.

#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiElement.h"

namespace Engine {

class RectTransform;

class ScrollArea : public UiElement, public PointerHandler {
public:
    /// The element that moves (a child of the area's object, anchored at the top-left).
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;

    void VisitFields(FieldVisitor& v) override;

    bool ClipsChildren() const override { return true; }
    /// Canvas units the content moves for one notch of the wheel.
    float wheelStep = 40.0f;

    bool HandlesPointer(PointerKind kind) const override {
        return kind == PointerKind::Drag || kind == PointerKind::Scroll;
    }
    void OnDrag(const PointerEvent& e) override;
    /// Turning the wheel away shows what lies above the view; to the right, what lies to its right.
    void OnScroll(const PointerEvent& e) override;

    /// Moves the content by `delta` canvas units, kept in range by the last layout.
    void ScrollBy(Vector2 delta);
};

}  // namespace Engine
