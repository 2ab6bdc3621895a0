#pragma once
// The base of the layout groups: they place their object's active children in a row, a column
// or a grid inside the object's rectangle less its padding, instead of the children's anchors.

#include <cstdint>
#include <span>

#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/ui/UiElement.h"

namespace Engine {

class RectTransform;

/// Where children that do not fill the group sit in it.
enum class ChildAlignment : int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

class LayoutGroup : public UiElement {
public:
    /// Space kept clear inside the rectangle: left, bottom, right, top.
    Vector4 padding{};
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    void VisitFields(FieldVisitor& v) override;

    /// Places `children` (in order) in `rect`, in the same units.
    void Arrange(const Rect& rect, std::span<RectTransform* const> children);

protected:
    /// Places the children in the padded rectangle; `Place` gives each its rectangle.
    virtual void ArrangeIn(const Rect& content, std::span<RectTransform* const> children) = 0;
    /// The rectangle given to a child for this layout.
    static void Place(RectTransform& child, const Rect& rect);
    /// Where a block of `size` sits in `content` by the alignment (its bottom-left corner).
    Vector2 Align(const Rect& content, Vector2 size) const;
};

}  // namespace Engine
