/*
 * Decides whether a control takes input and hands selecting to the engine's Selection, which holds
 * the selected state.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Selection.h"

namespace platform {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Looked up on each call, so moving the control under another group takes effect.
    const CanvasGroup* group = gameObject().GetComponentInParent<CanvasGroup>();
    return !group || group->EffectiveInteractable();
}

void Selectable::Select() { Selection::Of(engine()).SetSelected(&gameObject()); }

bool Selectable::IsSelected() const { return Selection::Of(engine()).current() == &gameObject(); }

}  // namespace platform
