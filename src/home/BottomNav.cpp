/*
 * Starts the tabs' idle effects and shows or hides the bar's canvas group in answer to two events,
 * from Start until OnDestroy cancels both subscriptions.
 */
#include "home/BottomNav.h"

#include "framework/EventDispatcherExtension.h"
#include "framework/FrameWorkUtility.h"
#include "home/BottomNavButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace brondel {

void BottomNav::Start() {
    for (const auto& button : buttons)
        if (button) button->PlayAnimation();
    m_hide = RegisterListener(*this, EventID::HideBottomNav, [this](const std::any&) { HideBottomNav(); });
    m_show = RegisterListener(*this, EventID::ShowBottmNav, [this](const std::any&) { ShowBottomNav(); });
}

void BottomNav::OnDestroy() {
    m_hide.Cancel();
    m_show.Cancel();
}

void BottomNav::HideBottomNav() {
    if (cvGroup) FrameWorkUtility::SetActive(*cvGroup, false, 0);
}

void BottomNav::ShowBottomNav() {
    // The emptiness test must come first because front() on an empty vector is undefined. An unset
    // tab only skips the selection.
    if (!buttons.empty() && buttons.front() && buttons.front()->button) buttons.front()->button->Select();
    if (cvGroup) FrameWorkUtility::SetActive(*cvGroup, true, 0);
}

}  // namespace brondel
