#pragma once

#include "platform/ui/LayoutGroup.h"

namespace platform {

// A row or a column. Spacing may be negative, so children overlap. A group that controls
// a child's size sets it from the child's layout sizes; otherwise the child keeps its
// size and only moves. Forced expansion shares out spare room along the main axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    LayoutSizes CalculateLayout(int axis) override;
    void SetLayout(int axis) override;
    void HashLayoutInput(LayoutHash& hash) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : m_isVertical(isVertical) {}

private:
    LayoutSizes ChildSizes(RectTransform& child, int axis) const;
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }

    bool m_isVertical;
};

}  // namespace platform
