#pragma once
// Children in a grid of equal cells, filled row by row from the top-left: `constraintCount`
// columns, or as many as fit the group's width when it is 0.

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{};
    /// Columns; 0: as many as fit.
    int32_t constraintCount = 0;

    void VisitFields(FieldVisitor& v) override;

protected:
    void ArrangeIn(const Rect& content, std::span<RectTransform* const> children) override;
};

}  // namespace Engine
