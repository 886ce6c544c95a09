#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int index = static_cast<int>(childAlignment.get());
    return static_cast<float>(axis == 0 ? index % 3 : index / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    const float size = rect ? layout::SizeOnAxis(*rect, axis) : 0.0f;
    const float surplus = size - requiredSpace - PaddingOnAxis(axis);
    return (axis == 0 ? padding->left : padding->top) + surplus * AlignmentOnAxis(axis);
}

}  // namespace platform
