/*
 * Registers and hides everything first, so the preview lookup can succeed.
 */
#include "ui/alphabet/UIManager.h"

namespace brondel::alphabet {

void UIManager::OnInit() {
    ScreenRegistry<UIManager>::OnInit();
    ShowPopup(kPreviewPopupName);
}

}  // namespace brondel::alphabet
