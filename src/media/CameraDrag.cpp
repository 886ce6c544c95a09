/*
 * Moves a window with the pointer and holds it inside a screen area. Awake finds the window's own
 * rectangle, Start launches ReadBounds, which measures the area one frame later, and OnDrag passes
 * each new position through GetPosition for clamping.
 */
#include "media/CameraDrag.h"

#include "platform/core/Log.h"

namespace brondel {

void CameraDrag::Awake() { rectTransform = platform::RectOf(gameObject()).SelfRef<platform::RectTransform>(); }

void CameraDrag::Start() { StartRoutine(ReadBounds()); }

platform::Routine CameraDrag::ReadBounds() {
    // The hub's layout settles during the first frame.
    co_await platform::NextFrame;
    const platform::RectTransform* area = hubRect.Get();
    if (!area && canvas) area = &platform::RectOf(canvas->gameObject());
    if (!area) {
        Log().Error("CameraDrag: no screen rectangle; the window is not clamped");
        co_return;
    }
    const platform::Vector2 size = area->size();
    // The limits are measured from the area's centre: 400 by 800 gives -200 to 200 across and -400
    // to 400 up.
    minPos = {-size.x / 2, -size.y / 2};
    maxPos = {size.x / 2, size.y / 2};
    hasBounds = true;
}

void CameraDrag::OnDrag(platform::PointerEventData& event) {
    platform::RectTransform* own = rectTransform.Get();
    if (!own) return;
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Written as a negated test so that NaN is caught along with zero and negative scales before
    // the division.
    if (!(scale > 0.0f)) scale = 1.0f;
    // Dividing by the canvas scale keeps the window under the pointer: a movement of 30 at scale 2
    // shifts it by 15 canvas units.
    own->anchoredPosition = GetPosition(own->anchoredPosition + event.delta / scale);
}

platform::Vector2 CameraDrag::GetPosition(platform::Vector2 position) {
    if (!hasBounds) return position;
    const platform::RectTransform* own = rectTransform.Get();
    const platform::Vector2 half = own ? own->size() / 2.0f : platform::Vector2{};
    const auto reportClamp = [this] {
        Log().Error("1 : limited min ({:.2f}, {:.2f}) , max ({:.2f}, {:.2f})", minPos.x, minPos.y, maxPos.x, maxPos.y);
    };
    const auto clampAxis = [&](float& value, float low, float high) {
        if (value < low) {
            value = low;
            reportClamp();
        } else if (value > high) {
            value = high;
            reportClamp();
        }
    };
    // The position is the window's centre, so half its size comes off each side: a 100 wide window
    // in a 400 wide area may lie between -150 and 150.
    clampAxis(position.x, minPos.x + half.x, maxPos.x - half.x);
    clampAxis(position.y, minPos.y + half.y, maxPos.y - half.y);
    return position;
}

}  // namespace brondel
