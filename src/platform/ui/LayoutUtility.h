#pragma once

#include <optional>
#include <vector>

namespace platform {

class GameObject;
class RectTransform;

struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

namespace layout {

// What a parent layout reads from an object along an axis (0 = x, 1 = y): its group's or
// its text's sizes, overridden by a layout element.
LayoutSizes GetLayoutSizes(RectTransform& rect, int axis);
// Active children with a rect that take part in their parent's layout, in sibling order.
std::vector<RectTransform*> LayoutChildren(const GameObject& parent);
// Sets a rect's size along an axis, whatever its anchors.
void SetSizeAlongAxis(RectTransform& rect, int axis, float size);
// Places a child along an axis: `position` is the distance of its near edge from the
// parent's left edge (x) or top edge (y); `size` also sets its size.
void SetChildAlongAxis(RectTransform& child, int axis, float position, std::optional<float> size = std::nullopt);
float SizeOnAxis(const RectTransform& rect, int axis);

}  // namespace layout
}  // namespace platform
