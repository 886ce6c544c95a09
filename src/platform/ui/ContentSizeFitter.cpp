/*
 * Applies the fit mode of one axis (0 is horizontal, anything else vertical) to the object's own
 * rect.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    // An unconstrained axis keeps the size it has, and an object without a RectTransform is
    // skipped.
    if (fit == FitMode::Unconstrained || !rect) return;
    const LayoutSizes sizes = layout::GetLayoutSizes(*rect, axis);
    layout::SetSizeAlongAxis(*rect, axis, fit == FitMode::MinSize ? sizes.min : sizes.preferred);
}

}  // namespace platform
