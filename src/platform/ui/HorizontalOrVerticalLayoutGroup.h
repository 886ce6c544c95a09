#pragma once

#include "platform/ui/LayoutGroup.h"

namespace platform {

// A row or a column. Spacing may be negative, so children overlap. A group that controls
// a child's size sets it from the child's layout sizes; otherwise the child keeps its
// size and only moves. Forced expansion shares out spare room along the main axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    Observed<float> spacing{*this, 0.0f};
    Observed<bool> childControlWidth{*this, false};
    Observed<bool> childControlHeight{*this, false};
    Observed<bool> childForceExpandWidth{*this, true};
    Observed<bool> childForceExpandHeight{*this, true};

    LayoutSizes CalculateLayout(int axis) override;
    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : m_isVertical(isVertical) {}

private:
    LayoutSizes ChildSizes(RectTransform& child, int axis) const;
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }

    bool m_isVertical;
};

}  // namespace platform
