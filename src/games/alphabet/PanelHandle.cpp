/*
 * Shows the control panel and hides it again after kHideDelay, unless FixedPanel drops that timer.
 */
#include "games/alphabet/PanelHandle.h"

#include "platform/ui/Animator.h"

namespace brondel {

namespace {
constexpr const char* kHideKey = "HidePanel";
}

void PanelHandle::SetShowPanel() {
    if (animatorPanel) animatorPanel->Play("PanelHandleApear");
    // Restarts the countdown: shown again after 2 seconds, the panel hides at 5, not 3.
    CancelInvoke(kHideKey);
    Invoke(
        kHideKey, [this] { HidePanel(); }, kHideDelay);
}

void PanelHandle::HidePanel() {
    if (animatorPanel) animatorPanel->Play("PanelHandleDisapear");
}

void PanelHandle::FixedPanel() {
    CancelInvoke(kHideKey);
    if (animatorPanel) animatorPanel->Play("PanelIdle");
}

}  // namespace brondel
