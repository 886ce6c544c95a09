#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/LayoutGroup.h"

namespace platform {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Equal cells filled row by row from the upper left; the block of cells is placed by the
// child alignment. Flexible grids take as many columns as fit in the width.
class GridLayoutGroup : public LayoutGroup {
    DECLARE_COMPONENT("UI.GridLayoutGroup")
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    LayoutSizes CalculateLayout(int axis) override;
    void SetLayout(int axis) override;
    void HashLayoutInput(LayoutHash& hash) const override;

private:
    // Columns and rows for `count` cells in the current rect.
    void GridShape(int count, int& columns, int& rows) const;
};

}  // namespace platform
