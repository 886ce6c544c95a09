/*
 * Measures and places the children of a row or column, one axis per call. Along the main axis
 * sizes add up and spare room is shared out; across it each child is handled alone. SetLayout
 * takes its main-axis totals from CalculateLayout, and both read children through ChildSizes, so
 * measuring and placing follow the same numbers.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// A child whose size is not controlled reports its present size as both minimum and preferred, so
// it never shrinks. Expansion raises the flexible size to at least 1, which gives children with no
// flexible size equal shares.
LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis) const {
    LayoutSizes sizes;
    if (Controls(axis)) {
        sizes = layout::GetLayoutSizes(child, axis);
    } else {
        sizes.min = sizes.preferred = layout::SizeOnAxis(child, axis);
    }
    if (Expands(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateLayout(int axis) {
    // True for x in a row and for y in a column.
    const bool mainAxis = (axis == 1) == m_isVertical;
    const std::vector<RectTransform*> children = layout::LayoutChildren(gameObject());
    LayoutSizes total;
    for (RectTransform* child : children) {
        const LayoutSizes s = ChildSizes(*child, axis);
        if (mainAxis) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    if (mainAxis && children.size() > 1) {
        const float gaps = spacing * static_cast<float>(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    // Negative spacing can pull the sum below zero, so it is cut to zero before the padding is
    // added.
    total.min = std::max(0.0f, total.min) + PaddingOnAxis(axis);
    total.preferred = std::max(0.0f, total.preferred) + PaddingOnAxis(axis);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    RectTransform* self = gameObject().GetComponent<RectTransform>();
    if (!self) return;
    const bool mainAxis = (axis == 1) == m_isVertical;
    const float size = layout::SizeOnAxis(*self, axis);
    const float inner = size - PaddingOnAxis(axis);
    const std::vector<RectTransform*> children = layout::LayoutChildren(gameObject());
    const float alignment = AlignmentOnAxis(axis);

    if (!mainAxis) {
        for (RectTransform* child : children) {
            const LayoutSizes s = ChildSizes(*child, axis);
            if (Controls(axis)) {
                // The inner max keeps the upper bound from falling below `s.min`, which std::clamp
                // requires. With 200 inside the padding, minimum 50 and preferred 120, the child
                // gets 120, or 200 if it is flexible.
                const float required = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
                layout::SetChildAlongAxis(*child, axis, StartOffset(axis, required), required);
            } else {
                layout::SetChildAlongAxis(*child, axis, StartOffset(axis, layout::SizeOnAxis(*child, axis)));
            }
        }
        return;
    }

    const LayoutSizes total = CalculateLayout(axis);
    float position = axis == 0 ? padding->left : padding->top;
    float flexibleShare = 0;
    float minToPreferred = 0;
    // How far children grow from minimum towards preferred: totals of 100 and 300 in a size of 200
    // give 0.5. Equal totals are skipped to avoid dividing by zero.
    if (total.min != total.preferred) minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    const float surplus = size - total.preferred;
    // With nothing flexible the whole block moves by the alignment; StartOffset adds the padding
    // itself, so it is taken off here. Otherwise a surplus of 60 over flexible sizes 1 and 2 hands
    // out 20 and 40.
    if (surplus > 0) {
        if (total.flexible == 0) position = StartOffset(axis, total.preferred - PaddingOnAxis(axis));
        else flexibleShare = surplus / total.flexible;
    }
    for (RectTransform* child : children) {
        const LayoutSizes s = ChildSizes(*child, axis);
        const float slot = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * flexibleShare;
        if (Controls(axis)) {
            layout::SetChildAlongAxis(*child, axis, position, slot);
        } else {
            // The child keeps its size and is aligned within its slot: 100 wide in a slot of 150,
            // centred, it moves by 25.
            const float own = layout::SizeOnAxis(*child, axis);
            layout::SetChildAlongAxis(*child, axis, position + (slot - own) * alignment);
        }
        position += slot + spacing;
    }
}

}  // namespace platform
