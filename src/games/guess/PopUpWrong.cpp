/*
 * Slides the wrong-answer board between its shown and gone heights. Open makes the group visible
 * before the move, while Close hides it only when the move has ended.
 */
#include "games/guess/PopUpWrong.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiTweens.h"

namespace brondel {

void PopUpWrong::Start() {
    // An Open that ran before Start is left standing.
    if (!isShown()) Show(false);
}

bool PopUpWrong::isShown() const {
    const platform::CanvasGroup* group = canvasGroup.Get();
    return group && group->alpha > 0.0f;
}

void PopUpWrong::Show(bool shown) {
    platform::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

void PopUpWrong::Open() {
    // Also turns blocksRaycasts back on, which Close switches off.
    Show(true);
    if (platform::RectTransform* rect = board.Get()) {
        // A Close still under way would otherwise go on to hide the popup just opened.
        engine().Tweens().Kill(rect->Id());
        platform::AnchorMoveYTo(engine().Tweens(), *rect, kShownY, 1.5)->SetEase(platform::Ease::OutElastic);
    }
}

void PopUpWrong::Close() {
    platform::RectTransform* rect = board.Get();
    // With no board there is no move to wait for, so the group is hidden at once.
    if (!rect) {
        Show(false);
        return;
    }
    // No second press while it leaves.
    if (platform::CanvasGroup* group = canvasGroup.Get()) group->blocksRaycasts = false;
    engine().Tweens().Kill(rect->Id());
    platform::Ref<PopUpWrong> self = SelfRef<PopUpWrong>();
    platform::AnchorMoveYTo(engine().Tweens(), *rect, kGoneY, 0.5)->OnComplete([self] {
        if (self) self->Show(false);
    });
}

}  // namespace brondel
