#include "ui/PopupBase.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"

namespace brondel {

void PopupBase::OnShow() {
    if (platform::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1.0f;
    else Log().Error("Dialog {} has no canvas group to show", gameObject().name());
}

void PopupBase::OnHide() {
    if (platform::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0.0f;
    else Log().Error("Dialog {} has no canvas group to hide", gameObject().name());
}

}  // namespace brondel
