#pragma once

#include <map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/ui/EventData.h"
#include "platform/ui/RaycastResult.h"

namespace platform {

class Engine;

// Turns the touches of each frame into pointer events on UI objects, and keeps the one
// selected object of an engine. It runs in the input step of the frame, right after
// `Input` has applied the frame's touches, so handlers see this frame's positions.
//
// Per finger:
// - Down: the top hit under the finger is raycast; the first object up its parent chain
//   with an IPointerDownHandler gets OnPointerDown (or, without one, the first with an
//   IPointerClickHandler) and becomes `pointerPress`. The first object up the chain with
//   an IDragHandler becomes the drag target and gets OnInitializePotentialDrag.
// - Move: once the finger is 10 px or more from where it went down (`pixelDragThreshold`),
//   the drag target gets OnBeginDrag and from then on OnDrag for every move. A begun drag
//   cancels the click; if the pressed object is not the drag target (a button inside a
//   scroll view), it gets its OnPointerUp at that moment, so it lets go of its pressed look.
// - Up: the movement of the last frame is dragged first; then `pointerPress` gets
//   OnPointerUp even when the finger is elsewhere, then OnPointerClick only when the click
//   handler under the finger is the one found at the press and no drag began; then the
//   drag target gets OnEndDrag.
//
// Handlers are the enabled components of an object that implement the interface; every
// such component of that object is called. An event trigger counts only for the event
// types it has entries for, so a trigger listening to downs does not swallow a parent's
// drag or click. Canvas-group `interactable` is left to the controls: the event system
// honours only `blocksRaycasts` (through the raycasters).
//
// Selection: pressing an object whose chain holds an ISelectHandler that
// `SelectsOnPress()` selects that object. Pressing empty space or an area with no
// selectable does NOT clear the selection, so a selected bottom tab stays selected while
// the user taps the page above it.
class EventSystem {
public:
    // The event system of an engine, hooked into its frame on first use.
    static EventSystem& Of(Engine& engine);

    // All UI hits of every enabled raycaster, front to back: higher root-canvas sorting
    // order first, then the canvas made later, then the later drawn object.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    void RaycastAll(const PointerEventData& event, std::vector<RaycastResult>& results) const;

    // Empty once the selected object is destroyed.
    GameObject* currentSelectedGameObject() const;
    // Sends OnDeselect to the old object's handlers, then OnSelect to the new one's (the
    // engine's one Selection, which controls share). A change from inside those callbacks is
    // ignored, as it would reorder them.
    void SetSelectedGameObject(GameObject* selected);

    // Whether a finger that is down lies over a UI object, as of its last down or move.
    bool IsPointerOverGameObject(int fingerId) const;

    float pixelDragThreshold = 10.0f;

private:
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> clickTarget;  // the click handler found at the press
    };

    void Process();
    void Press(Pointer& pointer, int fingerId, Vector2 position);
    void Move(Pointer& pointer, Vector2 position, Vector2 delta);
    void Release(Pointer& pointer, Vector2 position);
    RaycastResult TopHit(Vector2 position) const;

    Engine* m_engine = nullptr;
    Subscription m_hook;
    std::map<int, Pointer> m_pointers;
};

}  // namespace platform
