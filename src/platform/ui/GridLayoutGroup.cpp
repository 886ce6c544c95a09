/*
 * Arranges children in equal cells, filled row by row. GridShape turns the child count into
 * columns and rows for both CalculateLayout and SetLayout, so the measured size and the placed
 * cells agree. A flexible grid reads its current width there, so x must be settled before the y
 * sizes mean anything.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void GridLayoutGroup::HashLayoutInput(LayoutHash& hash) const {
    LayoutGroup::HashLayoutInput(hash);
    for (float v : {cellSize.x, cellSize.y, spacing.x, spacing.y}) hash.Add(v);
    hash.Add(static_cast<int>(constraint));
    hash.Add(constraintCount);
}

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
    const int fixed = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = fixed;
    } else if (constraint == GridConstraint::FixedRowCount) {
        // Rounds up so that every child has a column: 7 children in 3 rows need (7 + 2) / 3 = 3
        // columns.
        columns = (count + fixed - 1) / fixed;
    } else {
        const RectTransform* rect = gameObject().GetComponent<RectTransform>();
        const float width = (rect ? rect->rect().width : 0.0f) - padding.horizontal();
        // n cells take n - 1 gaps, so one gap is added to the width before dividing: width 320,
        // cells of 100 and gaps of 10 give 330 / 110 = 3. The small addend keeps rounding from
        // losing a column that fits exactly.
        columns = static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    }
    // At least one column keeps the divisions by `columns` valid, even for an empty grid or a very
    // narrow rect.
    columns = std::clamp(columns, 1, std::max(1, count));
    rows = count == 0 ? 0 : (count + columns - 1) / columns;
}

LayoutSizes GridLayoutGroup::CalculateLayout(int axis) {
    const int count = static_cast<int>(layout::LayoutChildren(gameObject()).size());
    int columns = 0, rows = 0;
    GridShape(count, columns, rows);
    const int cells = axis == 0 ? std::min(columns, count) : rows;
    const float cell = axis == 0 ? cellSize.x : cellSize.y;
    const float gap = axis == 0 ? spacing.x : spacing.y;
    LayoutSizes sizes;
    sizes.preferred = PaddingOnAxis(axis) + (cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap : 0.0f);
    // A flexible grid can narrow down to a single column, so only one cell is its minimum width.
    sizes.min = axis == 0 && constraint == GridConstraint::Flexible ? PaddingOnAxis(axis) + cell : sizes.preferred;
    return sizes;
}

void GridLayoutGroup::SetLayout(int axis) {
    const std::vector<RectTransform*> children = layout::LayoutChildren(gameObject());
    const int count = static_cast<int>(children.size());
    int columns = 0, rows = 0;
    GridShape(count, columns, rows);
    const int cells = axis == 0 ? std::min(columns, count) : rows;
    const float cell = axis == 0 ? cellSize.x : cellSize.y;
    const float gap = axis == 0 ? spacing.x : spacing.y;
    const float start = StartOffset(axis, cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap : 0.0f);
    for (int i = 0; i < count; ++i) {
        // With 3 columns, child 4 lands in column 4 % 3 = 1 and row 4 / 3 = 1.
        const int index = axis == 0 ? i % columns : i / columns;
        layout::SetChildAlongAxis(*children[static_cast<size_t>(i)], axis, start + static_cast<float>(index) * (cell + gap), cell);
    }
}

}  // namespace platform
