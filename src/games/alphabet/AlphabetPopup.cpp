/*
 * Showing or hiding runs PopupBase first and then sets both canvas group input flags together;
 * IsShown() reads interactable back as the record of whether the dialog is open.
 */
#include "games/alphabet/AlphabetPopup.h"

#include "platform/ui/CanvasGroup.h"

namespace brondel {

void AlphabetPopup::OnShow() {
    PopupBase::OnShow();
    if (canvasGroup) canvasGroup->interactable = canvasGroup->blocksRaycasts = true;
}

void AlphabetPopup::OnHide() {
    PopupBase::OnHide();
    if (canvasGroup) canvasGroup->interactable = canvasGroup->blocksRaycasts = false;
}

bool AlphabetPopup::IsShown() const { return canvasGroup && canvasGroup->interactable; }

bool AlphabetPopup::OnBack() {
    if (!IsShown()) return false;
    OnHide();
    return true;
}

}  // namespace brondel
