/*
 * Reads layout sizes out of objects and writes sizes and positions back into rect transforms, one
 * axis at a time. GetLayoutSizes supplies the figures to share out, LayoutChildren the rects to
 * share them among, and SetChildAlongAxis stores each result as sizeDelta and anchoredPosition.
 * Widths have to be settled before heights are asked for, because a wrapped text's height is
 * measured at its current width.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasure.h"

namespace platform::layout {

namespace {
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
template <FieldChange Kind>
Observed<float, Kind>& At(ObservedVector2<Kind>& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

float SizeOnAxis(const RectTransform& rect, int axis) { return At(rect.rect().size(), axis); }

LayoutSizes GetLayoutSizes(RectTransform& rect, int axis) {
    GameObject& object = rect.gameObject();
    LayoutSizes sizes;
    // An enabled group wins over a text on the same object; a disabled group lets the text be
    // measured instead.
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->enabled()) {
        sizes = group->CalculateLayout(axis);
    } else if (auto* text = object.GetComponent<Text>(); text && text->enabled()) {
        const float wrap = axis == 1 && text->wordWrap ? rect.rect().width : 0.0f;
        LayoutRebuilder& rebuilder = LayoutRebuilder::Of(object.engine());
        const TextMetrics metrics = rebuilder.Measure(*text, wrap);
        sizes.preferred = At(metrics.size, axis);
        if (axis == 1 && rebuilder.recordLineCounts()) text->lastLineCount = metrics.lineCount;
    }
    if (auto* element = object.GetComponent<LayoutElement>(); element && element->enabled()) {
        const float min = axis == 0 ? element->minWidth : element->minHeight;
        const float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
        const float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
        // A negative value means not set and keeps the measured size, while 0 does override it.
        if (min >= 0) sizes.min = min;
        if (preferred >= 0) sizes.preferred = preferred;
        if (flexible >= 0) sizes.flexible = flexible;
    }
    // Runs after the overrides, so min 50 with preferred 30 gives preferred 50.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

std::vector<RectTransform*> LayoutChildren(const GameObject& parent) {
    std::vector<RectTransform*> children;
    for (const auto& child : parent.children()) {
        if (!child->activeSelf() || child->IsDestroyed()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        const auto* element = child->GetComponent<LayoutElement>();
        if (element && element->enabled() && element->ignoreLayout) continue;
        children.push_back(rect);
    }
    return children;
}

void SetSizeAlongAxis(RectTransform& rect, int axis, float size) {
    const RectTransform* parent = rect.parentRect();
    const float parentSize = parent ? SizeOnAxis(*parent, axis) : 0.0f;
    // The anchors already span part of the parent, so only the difference is stored: size 150 in a
    // 200 wide parent with anchors 0 and 1 gives -50. Without a parent the delta is the size
    // itself.
    At(rect.sizeDelta, axis) = size - parentSize * (At(rect.anchorMax, axis) - At(rect.anchorMin, axis));
}

void SetChildAlongAxis(RectTransform& child, int axis, float position, std::optional<float> size) {
    const RectTransform* parent = child.parentRect();
    if (!parent) return;
    // Must come before childSize is read, since the placement below depends on the new size.
    if (size) SetSizeAlongAxis(child, axis, *size);
    const float childSize = SizeOnAxis(child, axis);
    const Rect pr = parent->rect();
    // y grows upwards but position counts down from the top: parent y 0 and height 100, position
    // 10, child height 20 give a low edge of 70.
    const float low = axis == 0 ? pr.x + position : pr.y + pr.height - position - childSize;
    const float pivot = At(child.pivot, axis);
    const float anchor = At(child.anchorMin, axis) + (At(child.anchorMax, axis) - At(child.anchorMin, axis)) * pivot;
    const float anchorPoint = At(pr.min(), axis) + At(pr.size(), axis) * anchor;
    At(child.anchoredPosition, axis) = low + childSize * pivot - anchorPoint;
}

}  // namespace platform::layout
