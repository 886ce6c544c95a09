/*
 * Fades a screen's canvas group in and out, and uses the engine's ScreenTrail to close the screen
 * before it once the new one is fully visible. Open numbers each opening, and the end of its fade
 * compares those numbers to decide whether the recorded screen goes. Close and ShowAtOnce leave
 * the trail as it is.
 */
#include "ui/UIBase.h"

#include "framework/EventDispatcherExtension.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"
#include "ui/FeatureLinks.h"
#include "ui/Navigator.h"

namespace brondel {

void UIBase::Start() { AddEvent(); }

void UIBase::OnDestroy() { RemoveEvent(); }

void UIBase::Open() {
    gameObject().SetAsLastSibling();
    platform::CanvasGroup* group = Group.Get();
    if (!group) {
        Log().Error("Screen {} has no canvas group and cannot open", gameObject().name());
        return;
    }
    engine().Tweens().Kill(group->Id());
    // Screens are built inert; the sliders, toggles and fields of an opened one answer.
    group->interactable = true;
    openedAt = ++ScreenTrail::Of(engine()).openings;
    platform::Ref<UIBase> self = SelfRef<UIBase>();
    platform::FadeTo(engine().Tweens(), *group, 1.0f, activeTime)->OnComplete([self] {
        if (!self) return;
        if (platform::CanvasGroup* shown = self->Group.Get()) shown->blocksRaycasts = true;
        ScreenTrail& hud = ScreenTrail::Of(self->engine());
        // Reopening the screen already recorded must not hide it again, and a screen
        // opened since this fade began stays: its own fade-in closes this one.
        if (UIBase* previous = hud.old.Get(); previous && previous != self.Get() && previous->openedAt < self->openedAt) previous->Close();
        // Recorded even when the previous screen was left open, so that screen's own fade-in finds
        // this one to close. Say A has number 1, B opens as 2 and A reopens as 3 during B's fade:
        // B's fade ends and spares A, as 3 < 2 is false, then A's fade ends and closes B, as 2 <
        // 3.
        hud.old = self;
    });
}

void UIBase::Close() {
    platform::CanvasGroup* group = Group.Get();
    if (!group) {
        Log().Error("Screen {} has no canvas group and cannot close", gameObject().name());
        return;
    }
    // Input goes off before the fade, so a screen on its way out takes no touches.
    group->blocksRaycasts = false;
    engine().Tweens().Kill(group->Id());
    platform::FadeTo(engine().Tweens(), *group, 0.0f, activeTime);
}

bool UIBase::ShowAtOnce(bool shown) {
    platform::CanvasGroup* group = Group.Get();
    if (!group) {
        if (shown) Log().Error("Screen {} has no canvas group and cannot open", gameObject().name());
        return false;
    }
    engine().Tweens().Kill(group->Id());
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
    return true;
}

void UIBase::PhysicalBack() {
    platform::Ref<UIBase> self = SelfRef<UIBase>();
    // The Ref lets the action do nothing if the screen is gone by the time it runs.
    std::function<void()> goHome = [self] {
        if (!self) return;
        if (platform::CanvasGroup* group = self->Group.Get()) group->blocksRaycasts = false;
        Navigator::Of(self->engine()).OpenHome();
        PostEvent(*self, EventID::ShowBottmNav);
    };
    FeatureLinks::Of(engine()).PassAdBreak(std::move(goHome), "back");
}

}  // namespace brondel
