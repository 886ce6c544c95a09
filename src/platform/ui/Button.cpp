/*
 * Interactability is checked at the click, so a button that became non-interactable after the
 * press stays silent.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::OnPointerClick(PointerEventData& /*event*/) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace platform
