/*
 * Resizes an object's rect to hold a ratio of width to height. Enabling, a changed mode or ratio,
 * and layout passes all end in Apply, which reads the current sizes and writes the rect. Settings
 * made while the component is inactive are still stored, and OnEnable applies them.
 */
#include "platform/ui/RatioFitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void RatioFitter::SetAspectMode(AspectMode mode) {
    m_aspectMode = mode;
    gameObject().NoteShapeChange();
    Apply();
}

void RatioFitter::SetAspectRatio(float ratio) {
    // Apply divides by the ratio, so a bad value is logged and the previous ratio stays.
    if (!std::isfinite(ratio) || ratio <= 0) {
        Log().Warning("RatioFitter on {}: ignored aspect ratio {}", gameObject().name(), ratio);
        return;
    }
    m_aspectRatio = ratio;
    gameObject().NoteShapeChange();
    Apply();
}

void RatioFitter::OnEnable() {
    LayoutController::OnEnable();
    Apply();
}

void RatioFitter::SetLayout(int /*axis*/) { Apply(); }

void RatioFitter::Apply() {
    if (!isActiveAndEnabled()) return;
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    switch (m_aspectMode) {
    case AspectMode::None: return;
    case AspectMode::WidthControlsHeight: layout::SetSizeAlongAxis(*rect, 1, rect->rect().width / m_aspectRatio); return;
    case AspectMode::HeightControlsWidth: layout::SetSizeAlongAxis(*rect, 0, rect->rect().height * m_aspectRatio); return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        const RectTransform* parent = rect->parentRect();
        if (!parent) return;
        const Vector2 room = parent->rect().size();
        const float byHeight = room.y * m_aspectRatio;
        // In a 200 x 100 parent at ratio 1.5, byHeight is 150: fitting takes 150 x 100, enveloping
        // takes 200 x 133.3.
        const float width = m_aspectMode == AspectMode::FitInParent ? std::min(room.x, byHeight) : std::max(room.x, byHeight);
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->anchoredPosition = {0, 0};
        // With stretched anchors the size is the parent's plus sizeDelta, hence the subtraction.
        rect->sizeDelta = Vector2{width, width / m_aspectRatio} - room;
        return;
    }
    }
}

}  // namespace platform
