/*
 * Turns pointer events into the hold, release and click signals, with the invoked flag letting one
 * click through until it is cleared.
 */
#include "ui/controls/HoldButton.h"

namespace brondel {

void HoldButton::SetState(bool state) { interactable = state; }

// Showing the button again lets it raise its click once more.
void HoldButton::OnEnable() { invoked = false; }

void HoldButton::SetAction(std::function<void()> action) {
    onClick.RemoveAllListeners();
    onClick.AddListener(std::move(action)).Detach();
}

void HoldButton::OnPointerDown(platform::PointerEventData&) {
    if (!interactable) return;
    pointerDown = true;
    InvokeOnHold();
}

void HoldButton::OnPointerUp(platform::PointerEventData&) {
    if (!interactable || !pointerDown) return;
    pointerDown = false;
    InvokeOnRelease();
}

void HoldButton::OnPointerClick(platform::PointerEventData&) {
    if (!interactable || invoked) return;
    // Set before the raise, so a listener that calls ResetInvokeState re-arms the button instead
    // of having its reset overwritten.
    invoked = true;
    InvokeOnClick();
}

}  // namespace brondel
