/*
 * Turns the alignment and padding settings into the offsets at which groups place their content.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void LayoutGroup::HashLayoutInput(LayoutHash& hash) const {
    hash.Add(enabled());
    for (float v : {padding.left, padding.right, padding.top, padding.bottom}) hash.Add(v);
    hash.Add(static_cast<int>(childAlignment));
}

// Relies on the enum listing three anchors per row: MiddleRight is 5, giving 5 % 3 = 2, so 1.0 on
// x, and 5 / 3 = 1, so 0.5 on y.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int index = static_cast<int>(childAlignment);
    return static_cast<float>(axis == 0 ? index % 3 : index / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    const float size = rect ? layout::SizeOnAxis(*rect, axis) : 0.0f;
    // Negative when the block is too large; centred content then overflows both sides equally.
    const float surplus = size - requiredSpace - PaddingOnAxis(axis);
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

}  // namespace platform
