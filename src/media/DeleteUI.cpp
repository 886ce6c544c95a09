/*
 * Fades and scales a confirmation panel in and out, and turns its accept button into a broadcast
 * event. AddEvent() must run first: it hides the group and wires the buttons. Open() lets the
 * group take input only when its fade completes, so shown() stays false while a hidden panel fades
 * in.
 */
#include "media/DeleteUI.h"

#include "framework/EventDispatcherExtension.h"
#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace brondel {

void DeleteUI::AddEvent() {
    if (platform::CanvasGroup* group = Group.Get()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    platform::Ref<DeleteUI> self = SelfRef<DeleteUI>();
    if (acceptButton)
        acceptButton->SetAction([self] {
            if (self) self->Delete();
        });
    if (denyButton)
        denyButton->SetAction([self] {
            if (self) self->Close();
        });
}

bool DeleteUI::shown() const {
    const platform::CanvasGroup* group = Group.Get();
    return group && group->blocksRaycasts;
}

void DeleteUI::Open() {
    gameObject().SetAsLastSibling();
    platform::CanvasGroup* group = Group.Get();
    if (!group) return;
    // A fade still running on the group would compete with the new one for its alpha.
    engine().Tweens().Kill(group->Id());
    platform::Ref<DeleteUI> self = SelfRef<DeleteUI>();
    platform::FadeTo(engine().Tweens(), *group, 1.0f, kShowTime)->OnComplete([self] {
        if (!self || !self->Group) return;
        self->Group->interactable = true;
        self->Group->blocksRaycasts = true;
    });
    if (platform::RectTransform* frame = mainFrame.Get()) {
        frame->localScale = {0, 0};
        platform::ScaleTo(engine().Tweens(), *frame, 1.0f, kShowTime);
    }
}

void DeleteUI::Close() {
    UIBase::Close();
    // The buttons stop responding at once, while the frame is still shrinking.
    if (platform::CanvasGroup* group = Group.Get()) group->interactable = false;
    if (platform::RectTransform* frame = mainFrame.Get()) platform::ScaleTo(engine().Tweens(), *frame, 0.0f, kShowTime);
}

void DeleteUI::Delete() {
    PostEvent(*this, EventID::DeleteMyVideo);
    Close();
}

}  // namespace brondel
