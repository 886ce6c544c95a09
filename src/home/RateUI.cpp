/*
 * Runs the star popup from opening to confirmed rating. Open resets the stars and disables the
 * confirm button; a star tap starts Choose, which lights the stars and then enables the button;
 * confirming starts RateForUs, which stores the answer, waits and closes. m_choosing holds the
 * running light-up so that a new tap can replace it, and m_rating blocks further taps from the
 * confirmation until the next Open.
 */
#include "home/RateUI.h"

#include "home/ReviewClient.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceBridge.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace brondel {

void RateUI::AddEvent() {
    platform::Ref<RateUI> self = SelfRef<RateUI>();
    for (int i = 0; i < kStars; ++i)
        if (ButtonBase* star = btnArray[static_cast<size_t>(i)].Get())
            star->SetAction([self, i] {
                if (self) self->OnChooseStar(i);
            });
    if (btnRate)
        btnRate->SetAction([self] {
            if (self && !self->m_rating) {
                // Set before the routine starts, so a second press during its waits cannot start
                // another rating.
                self->m_rating = true;
                self->StartRoutine(self->RateForUs(self->rateCount));
            }
        });
    if (btnLater)
        btnLater->SetAction([self] {
            if (self && !self->m_rating) self->Close();
        });
    if (const platform::DeviceBridge* device = engine().services().device) androidId = device->applicationIdentifier();
}

void RateUI::Open() {
    platform::CanvasGroup* group = Group.Get();
    if (!group) {
        Log().Error("Screen {} has no canvas group and cannot open", gameObject().name());
        return;
    }
    gameObject().SetAsLastSibling();
    engine().Tweens().Kill(group->Id());
    group->interactable = true;
    // Taps are let through only once the fade-in completes, so none reaches a half-visible star.
    group->blocksRaycasts = false;
    platform::Ref<platform::CanvasGroup> shown = group->SelfRef<platform::CanvasGroup>();
    platform::FadeTo(engine().Tweens(), *group, 1.0f, activeTime)->OnComplete([shown] {
        if (shown) shown->blocksRaycasts = true;
    });
    if (platform::RectTransform* frame = mainFrame.Get()) {
        engine().Tweens().Kill(frame->Id());
        platform::ScaleTo(engine().Tweens(), *frame, 1.0f, activeTime);
    }
    // A light-up left over from the last showing would go on painting stars gold and enable the
    // button after the reset below.
    StopRoutine(m_choosing);
    m_choosing = {};
    m_rating = false;
    rateCount = 0;
    for (const auto& image : imgArray)
        if (image) image->sprite = silverStar;
    SetRateUsable(false);
}

void RateUI::Close() {
    UIBase::Close();
    if (platform::RectTransform* frame = mainFrame.Get()) {
        engine().Tweens().Kill(frame->Id());
        platform::ScaleTo(engine().Tweens(), *frame, 0.0f, activeTime);
    }
}

void RateUI::OnChooseStar(int star) {
    if (m_rating) return;
    // Zero-based: the first star gives 0, the fifth gives 4.
    rateCount = star;
    StopRoutine(m_choosing);
    m_choosing = StartRoutine(Choose());
}

platform::Routine RateUI::Choose() {
    // Stars above the choice go silver at once. Moving from the fifth star to the second turns
    // indexes 2 to 4 silver, then lights 0 and 1 a step apart.
    for (int i = rateCount + 1; i < kStars; ++i)
        if (platform::Image* image = imgArray[static_cast<size_t>(i)].Get()) image->sprite = silverStar;
    for (int i = 0; i <= rateCount; ++i) {
        if (platform::Image* image = imgArray[static_cast<size_t>(i)].Get()) image->sprite = goldStar;
        co_await platform::WaitSeconds{kStarStep};
    }
    m_choosing = {};
    SetRateUsable(true);
}

platform::Routine RateUI::RateForUs(int count) {
    // The button stays usable when another star is tapped, so a light-up may still be running at
    // this point.
    StopRoutine(m_choosing);
    m_choosing = {};
    platform::SettingsStore& store = *engine().services().settings;
    store.SetInt("rate", 2);
    store.Save();
    // The count is zero-based, so only the fifth star, 4, passes.
    if (count > 3) ReviewClient::OpenStorePage(engine());
    // For the fifth star this is 4 * 0.1 + 0.5 = 0.9 s, and kCloseDelay makes it 1.05 s before
    // closing.
    co_await platform::WaitSeconds{count * kStarStep + 0.5};
    co_await platform::WaitSeconds{kCloseDelay};
    Close();
}

void RateUI::SetRateUsable(bool usable) {
    ButtonBase* button = btnRate.Get();
    if (!button) return;
    button->SetState(usable);
    if (auto* image = button->gameObject().GetComponent<platform::Image>()) image->color.a = usable ? 1.0f : 0.45f;
}

}  // namespace brondel
