#pragma once
// Where a UI element sits in its parent's rectangle: anchors, pivot, offsets and size.
//
// The anchors are fractions of the parent's rectangle (0,0 its bottom-left, 1,1 its top-right).
// Anchors that meet place the element at that point with the size `sizeDelta`; anchors apart
// stretch it with the parent, `sizeDelta` then adding to the span between them. The pivot (a
// fraction of the element's own rectangle) is the point `anchoredPosition` moves from the
// anchors' reference point, and the point the object's scale grows from.
//
// Units are the canvas's (reference pixels for a scaled screen canvas), y growing upwards.
// The canvas lays its elements out every frame before drawing; the results below are that
// layout's, for the frame that was last drawn.

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};
    /// Lays the element out in the part of its parent's rectangle that the screen's safe area
    /// covers, so what is anchored to a corner stays clear of notches and rounded corners.
    bool fitSafeArea = false;

    void VisitFields(FieldVisitor& v) override;

    /// The element's rectangle in a parent rectangle, by the rule above (no scale).
    Rect Place(const Rect& parent) const;

    /// The drawn rectangle in canvas units (scale included), from the last layout.
    Rect CanvasRect() const { return canvasRect_; }
    /// The drawn rectangle in screen pixels (origin bottom-left) for a screen canvas; the
    /// canvas rectangle for a world canvas.
    Rect ScreenRect() const;
    /// The canvas it was last laid out in (none before its first layout).
    Canvas* LaidOutIn() const;
    /// Whether the last layout drew it.
    bool WasLaidOut() const;

    /// Added to anchoredPosition while an animator drives it.
    Vector2 animatedOffset{};

private:
    friend class UiSystem;
    friend class LayoutGroup;
    Rect canvasRect_{};
    Ref<Canvas> canvas_;
    uint64_t layoutFrame_ = 0;
    // Given by a layout group for one layout, instead of the anchors.
    Rect drivenRect_{};
    uint64_t drivenFrame_ = 0;
};

}  // namespace Engine
