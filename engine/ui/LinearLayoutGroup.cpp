/*
 * Lays children out one after another along one axis, with horizontal_ choosing which. ArrangeIn
 * measures the whole run first, aligns it as a block, then walks a cursor through the children and
 * places each. Sizes come from sizeDelta or, on a controlled axis, from the group.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void LinearLayoutGroup::VisitFields(FieldVisitor& v) {
    LayoutGroup::VisitFields(v);
    v.Field("spacing", spacing);
    v.Field("controlChildWidth", controlChildWidth);
    v.Field("controlChildHeight", controlChildHeight);
}

void LinearLayoutGroup::ArrangeIn(const Rect& content, std::span<RectTransform* const> children) {
    if (children.empty()) {
        return;
    }
    // A negative gap is kept, so children can overlap; infinity or NaN would spoil every position
    // and becomes 0.
    const float gap = std::isfinite(spacing) ? spacing : 0.0f;
    const auto count = static_cast<float>(children.size());
    const float length = horizontal_ ? content.width : content.height;
    const bool controlLength = horizontal_ ? controlChildWidth : controlChildHeight;
    const bool controlBreadth = horizontal_ ? controlChildHeight : controlChildWidth;
    // The length left after the gaps, split evenly: 320 with 3 children and gaps of 10 gives 300 /
    // 3 = 100. Gaps that use up the whole length give 0.
    const float shared = std::max((length - gap * (count - 1.0f)) / count, 0.0f);
    // Used both for measuring and for placing, so the total and the cursor's steps agree.
    const auto sizeOf = [&](const RectTransform& child) {
        Vector2 size{std::max(child.sizeDelta.x, 0.0f), std::max(child.sizeDelta.y, 0.0f)};
        float& along = horizontal_ ? size.x : size.y;
        float& across = horizontal_ ? size.y : size.x;
        along = controlLength ? shared : along;
        across = controlBreadth ? (horizontal_ ? content.height : content.width) : across;
        return size;
    };
    // The whole run is aligned as one block; each child is aligned across it on its own.
    float total = gap * (count - 1.0f);
    for (const RectTransform* child : children) {
        const Vector2 size = sizeOf(*child);
        total += horizontal_ ? size.x : size.y;
    }
    // The zero stands for the cross axis, whose aligned position is not used from this result.
    const Vector2 block = horizontal_ ? Vector2{total, 0.0f} : Vector2{0.0f, total};
    const Vector2 start = Align(content, block);
    float cursor = horizontal_ ? start.x : start.y + total;  // columns run top to bottom
    for (RectTransform* child : children) {
        const Vector2 size = sizeOf(*child);
        // The reverse of the block above: only the cross-axis coordinate is read, as the cursor
        // gives the other.
        const Vector2 across =
            Align(content, horizontal_ ? Vector2{0.0f, size.y} : Vector2{size.x, 0.0f});
        if (horizontal_) {
            Place(*child, {cursor, across.y, size.x, size.y});
            cursor += size.x + gap;
        } else {
            // A rectangle's y is its bottom edge, so the cursor drops by the child's height before
            // placing and by the gap after. From a top of 300, a child 50 high sits at 250 and,
            // with a gap of 10, the next one's top is at 240.
            cursor -= size.y;
            Place(*child, {across.x, cursor, size.x, size.y});
            cursor -= gap;
        }
    }
}

}  // namespace Engine
