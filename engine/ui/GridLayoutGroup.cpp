/*
 * Works out a column count, derives the rows and the size of the whole block from it, has Align
 * place that block in the padded rectangle, and then gives each child its cell by index. Negative
 * cell sizes and gaps are not used as they stand but go through NonNegative first.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiNumbers.h"

namespace Engine {

void GridLayoutGroup::VisitFields(FieldVisitor& v) {
    LayoutGroup::VisitFields(v);
    v.Field("cellSize", cellSize);
    v.Field("spacing", spacing);
    v.Field("constraintCount", constraintCount);
}

void GridLayoutGroup::ArrangeIn(const Rect& content, std::span<RectTransform* const> children) {
    if (children.empty()) {
        return;
    }
    const Vector2 cell{detail::NonNegative(cellSize.x), detail::NonNegative(cellSize.y)};
    const Vector2 gap{detail::NonNegative(spacing.x), detail::NonNegative(spacing.y)};
    const auto count = static_cast<int64_t>(children.size());
    int64_t columns = constraintCount;
    if (columns <= 0) {
        const float step = cell.x + gap.x;
        // Worked out in floats and capped before the cast: a huge rectangle fits any count.
        const float fit = step > 0.0f ? (content.width + gap.x) / step : 0.0f;
        // The extra gap in `fit` makes up for the last column having none after it: width 320 with
        // cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. A step of zero puts all
        // children in one row.
        columns = fit >= static_cast<float>(count) || !(step > 0.0f)
                      ? count
                      : static_cast<int64_t>(fit > 1.0f ? fit : 1.0f);  // NaN too gives 1
    }
    columns = std::clamp<int64_t>(columns, 1, count);
    // Rounds up so a part-filled last row counts: 7 children in 3 columns take 3 rows.
    const int64_t rows = (count + columns - 1) / columns;
    const Vector2 block{
        static_cast<float>(columns) * cell.x + static_cast<float>(columns - 1) * gap.x,
        static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * gap.y};
    const Vector2 origin = Align(content, block);
    for (int64_t i = 0; i < count; ++i) {
        const auto column = static_cast<float>(i % columns);
        const auto row = static_cast<float>(i / columns);
        // y runs up, so rows are measured down from the block's top. With cells of 100, gaps of 10
        // and a block 320 high, row 0 has its bottom at 220 and row 1 at 110.
        Place(*children[static_cast<size_t>(i)],
              {origin.x + column * (cell.x + gap.x),
               origin.y + block.y - (row + 1.0f) * cell.y - row * gap.y, cell.x, cell.y});
    }
}

}  // namespace Engine
