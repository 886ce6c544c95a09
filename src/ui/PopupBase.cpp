#include "ui/PopupBase.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"

namespace brondel {

namespace {
// A fade still running on the dialog would otherwise undo the change on its next step.
void Show(platform::CanvasGroup& group, float alpha) {
    group.engine().Tweens().Kill(group.Id());
    group.alpha = alpha;
}
}  // namespace

void PopupBase::OnShow() {
    if (platform::CanvasGroup* group = canvasGroup.Get()) Show(*group, 1.0f);
    else Log().Error("Dialog {} has no canvas group to show", gameObject().name());
}

void PopupBase::OnHide() {
    if (platform::CanvasGroup* group = canvasGroup.Get()) Show(*group, 0.0f);
    else Log().Error("Dialog {} has no canvas group to hide", gameObject().name());
}

}  // namespace brondel
