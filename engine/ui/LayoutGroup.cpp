/*
 * Shrinks the group's rectangle by its padding and hands the rest to the derived group's
 * ArrangeIn, which uses Align to position content and Place to store each child's rectangle.
 * Padding wider than the rectangle leaves a size of zero, not a negative one.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiNumbers.h"

namespace Engine {
void LayoutGroup::VisitFields(FieldVisitor& v) {
    UiElement::VisitFields(v);
    v.Field("padding", padding);
    v.Field("childAlignment", childAlignment);
}

void LayoutGroup::Arrange(const Rect& rect, std::span<RectTransform* const> children) {
    const float left = detail::NonNegative(padding.x);
    const float bottom = detail::NonNegative(padding.y);
    const float right = detail::NonNegative(padding.z);
    const float top = detail::NonNegative(padding.w);
    const Rect content{rect.x + left, rect.y + bottom, std::max(rect.width - left - right, 0.0f),
                       std::max(rect.height - bottom - top, 0.0f)};
    ArrangeIn(content, children);
}

void LayoutGroup::Place(RectTransform& child, const Rect& rect) {
    child.drivenRect_ = rect;
    // The frame number tells a rectangle given in this frame from one left over from an earlier
    // frame.
    child.drivenFrame_ = Time::FrameCount();
}

Vector2 LayoutGroup::Align(const Rect& content, Vector2 size) const {
    // The value splits into column a % 3 and row a / 3. LowerCenter (7) gives fx = 0.5 and fy = 0,
    // so a block 120 wide in a content width of 200 starts 40 in, at the bottom. Content larger
    // than the group spills over by the same fractions.
    const int32_t a = std::clamp(static_cast<int32_t>(childAlignment), 0, 8);
    const float fx = static_cast<float>(a % 3) * 0.5f;
    const float fy = 1.0f - static_cast<float>(a / 3) * 0.5f;
    return {content.x + (content.width - size.x) * fx, content.y + (content.height - size.y) * fy};
}

}  // namespace Engine
