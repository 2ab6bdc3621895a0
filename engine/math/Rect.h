#pragma once
// An axis-aligned rectangle: position of its minimum corner and its size.
//
// Containment is half-open: the min edges are inside, the max edges are not, so rectangles that
// tile a plane never both claim a point. A rectangle with a negative width or height contains
// nothing and overlaps nothing.

#include "engine/math/Vector2.h"

namespace Engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    /// The rectangle spanning [xmin, xmax) x [ymin, ymax).
    static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// Min edges inclusive, max edges exclusive.
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    /// Whether the interiors share any area; touching edges do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return width > 0.0f && height > 0.0f && o.width > 0.0f && o.height > 0.0f &&
               xMin() < o.xMax() && o.xMin() < xMax() && yMin() < o.yMax() && o.yMin() < yMax();
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
