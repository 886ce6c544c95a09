#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Geometry.h"

namespace platform {

class GraphicRaycaster;

// One UI hit under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<GraphicRaycaster> module;
    Vector2 screenPosition;
    // The sorting order of the root canvas the hit belongs to.
    int sortingOrder = 0;
    // Orders root canvases of equal sorting order: the one made later is in front.
    ObjectId rootCanvasId = 0;
    // Sibling indices from the scene root down to the hit object; a later path is drawn
    // later, so it lies in front.
    std::vector<uint32_t> drawPath;

    bool isValid() const { return static_cast<bool>(gameObject); }
};

// True when `a` lies in front of `b`.
bool IsInFront(const RaycastResult& a, const RaycastResult& b);

}  // namespace platform
