#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/EventData.h"
#include "platform/ui/RaycastResult.h"

namespace platform {

class Canvas;

// The input receiver of one canvas: finds the graphics of its canvas under a screen point.
// Disabling it turns that canvas's input off; a nested canvas with a raycaster of its own
// is left to that one, so its input can be turned off on its own.
//
// A graphic is hit when its object is active, it is enabled with `raycastTarget` set, the
// point lies in its (rotated, scaled) rect, no canvas group above it has
// `blocksRaycasts` off, and every mask above it also contains the point. Opacity plays
// no part: a fully transparent group that blocks raycasts still catches the pointer.
class GraphicRaycaster : public Component {
    DECLARE_COMPONENT("UI.GraphicRaycaster")
public:
    // Appends this canvas's hits, front to back.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results);
    void Raycast(const PointerEventData& event, std::vector<RaycastResult>& results) { Raycast(event.position, results); }

    // The canvas on this object, or the nearest one above it.
    Canvas* canvas() const;

protected:
    void OnEnable() override;
};

}  // namespace platform
