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

}  // namespace brondel
