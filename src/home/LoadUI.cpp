/*
 * Raises a cover, runs the caller's work behind it and lowers it again. Fade-in and hold start
 * together, so with kFade 0.3 and kHold 1.0 the work runs about 0.7 s after the cover is full. The
 * back lock taken at the start is released when the fade-out completes.
 */
#include "home/LoadUI.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"
#include "ui/Navigator.h"

namespace brondel {

// Scenes without the call hub have no back handling to hold.
void LoadUI::LockBack(bool locked) { Navigator::Of(*platform::Engine::Current()).LockBack(locked); }

void LoadUI::Active(std::function<void()> onCompleted) {
    platform::CanvasGroup* group = Group.Get();
    // Without a group there is nothing to fade: the work runs at once and the back key is not
    // locked.
    if (!group) {
        if (onCompleted) onCompleted();
        return;
    }
    LockBack(true);
    platform::TweenManager& tweens = engine().Tweens();
    group->gameObject().SetAsLastSibling();
    platform::Ref<platform::CanvasGroup> cover = Group;
    platform::FadeTo(tweens, *group, 1, kFade)->OnComplete([cover] {
        if (cover) cover->blocksRaycasts = true;
    });
    tweens.DelayedCall(
        platform::TweenTarget(SelfRef<LoadUI>()), kHold,
        [cover, onCompleted = std::move(onCompleted)] {
            if (onCompleted) onCompleted();
            // Looked up only after the work, which may have destroyed the cover.
            platform::CanvasGroup* group = cover.Get();
            if (!group) return;
            platform::FadeTo(group->engine().Tweens(), *group, 0, kFade)->OnComplete([cover] {
                if (cover) cover->blocksRaycasts = false;
                LockBack(false);
            });
        },
        platform::TimeMode::Unscaled);
}

}  // namespace brondel
