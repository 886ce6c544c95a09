#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/RaycastResult.h"

namespace platform {

// What a handler learns about a pointer event. Positions are screen pixels (origin lower
// left, y up).
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    bool dragging = false;
    bool eligibleForClick = false;
    // A drag target may clear this in OnInitializePotentialDrag to start dragging on the
    // first movement instead of after the drag threshold.
    bool useDragThreshold = true;
    int clickCount = 0;
    // The object that got the down, the one being dragged, the one under the pointer.
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerEnter;
    // The top hit when the pointer went down, whether or not anything handled the down.
    Ref<GameObject> rawPointerPress;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool used = false;
};

struct BaseEventData {
    Ref<GameObject> selected;
};

// Components receive pointer events by implementing these; the event system looks them
// up on the hit object and its parents (the first object that has a handler gets it).
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& event) = 0;
    // Whether a press on this object takes the selection now; a control that is not
    // interactable answers false and the press leaves the selection as it was.
    virtual bool SelectsOnPress() const { return true; }
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& event) = 0;
};

}  // namespace platform
