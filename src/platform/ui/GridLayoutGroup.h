#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/ui/LayoutGroup.h"

namespace platform {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Equal cells filled row by row from the upper left; the block of cells is placed by the
// child alignment. Flexible grids take as many columns as fit in the width.
class GridLayoutGroup : public LayoutGroup {
    DECLARE_COMPONENT("UI.GridLayoutGroup")
public:
    ObservedVector2<FieldChange::Shape> cellSize{*this, {100, 100}};
    ObservedVector2<FieldChange::Shape> spacing{*this};
    Observed<GridConstraint> constraint{*this, GridConstraint::Flexible};
    Observed<int> constraintCount{*this, 2};

    LayoutSizes CalculateLayout(int axis) override;
    void SetLayout(int axis) override;

private:
    // Columns and rows for `count` cells in the current rect.
    void GridShape(int count, int& columns, int& rows) const;
};

}  // namespace platform
