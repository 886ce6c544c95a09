/*
 * Shows and hides a page through its canvas group, passing a duration of zero so that nothing
 * fades.
 */
#include "ui/ScreenBase.h"

#include "framework/FrameWorkUtility.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"

namespace brondel {

void ScreenBase::OnShow() {
    if (platform::CanvasGroup* group = cvGroup.Get()) FrameWorkUtility::SetActive(*group, true, 0.0f);
    else Log().Error("Page {} has no canvas group to show", gameObject().name());
    // Set even when the group is missing, so it records the last request, not what is visible.
    isShowing = true;
}

void ScreenBase::OnHide() {
    if (platform::CanvasGroup* group = cvGroup.Get()) FrameWorkUtility::SetActive(*group, false, 0.0f);
    else Log().Error("Page {} has no canvas group to hide", gameObject().name());
    isShowing = false;
}

}  // namespace brondel
