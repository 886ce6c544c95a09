#pragma once

#include "platform/ui/LayoutInput.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/Observed.h"

namespace platform {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// Positions (and optionally sizes) the active children of its object in sibling order.
class LayoutGroup : public LayoutController {
public:
    Observed<RectOffset> padding{*this};
    Observed<TextAnchor> childAlignment{*this, TextAnchor::UpperLeft};

    // This group's own sizes along an axis, from its children.
    virtual LayoutSizes CalculateLayout(int axis) = 0;

protected:
    // 0 at the left (top), 0.5 centred, 1 at the right (bottom).
    float AlignmentOnAxis(int axis) const;
    // Where a block of `requiredSpace` starts inside the padding, by the alignment.
    float StartOffset(int axis, float requiredSpace) const;
    float PaddingOnAxis(int axis) const { return axis == 0 ? padding->horizontal() : padding->vertical(); }
};

}  // namespace platform
