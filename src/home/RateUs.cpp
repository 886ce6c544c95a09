#include "home/RateUs.h"

#include "home/ReviewClient.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceBridge.h"

namespace brondel {

void RateUs::Start() {
    if (btnClose) btnClose->gameObject().SetActive(true);
    platform::Ref<RateUs> self = SelfRef<RateUs>();
    for (int i = 0; i < kStars; ++i)
        if (ButtonBase* star = btnArray[static_cast<size_t>(i)].Get())
            star->SetAction([self, i] {
                if (self) self->OnChooseStar(i);
            });
    if (btnClose)
        btnClose->SetAction([self] {
            if (self) self->OnClose();
        });
    if (const platform::DeviceBridge* device = engine().services().device) androidId = device->applicationIdentifier();
}

// Activating the popup is what shows it, in front of the screen that offered it; a screen
// opened later comes in front in its turn.
void RateUs::OnEnable() {
    gameObject().SetAsLastSibling();
    OnShow();
}

void RateUs::OnShow() {
    PopupBase::OnShow();
    rateCount = 0;
    m_rating = false;
    for (const auto& image : imgArray)
        if (image) image->sprite = silverStar;
}

void RateUs::ShowRate() { gameObject().SetActive(true); }

void RateUs::OnChooseStar(int star) {
    // Once the rating is given the popup is on its way out; later taps change nothing.
    if (m_rating) return;
    rateCount = star;
    StopRoutine(m_choosing);
    m_choosing = StartRoutine(Choose());
}

platform::Routine RateUs::Choose() {
    for (int i = 0; i < kStars; ++i) {
        if (platform::Image* image = imgArray[static_cast<size_t>(i)].Get()) image->sprite = i <= rateCount ? goldStar : silverStar;
        co_await platform::WaitSeconds{kStarStep};
    }
    rateCount = rateCount >= kStars - 1 ? kStars : 1;
    m_rating = true;
    m_choosing = {};
    StartRoutine(RateForUs(rateCount));
}

platform::Routine RateUs::RateForUs(int count) {
    if (count > 3) {
        if (reviewClient) reviewClient->StartRequestReview();
        else Log().Error("Rating: no review client to ask the store with");
    }
    co_await platform::WaitSeconds{count * kStarStep + 0.5};
    co_await platform::WaitSeconds{kCloseDelay};
    // Deactivating ends this routine at its next wait, so the callback still runs.
    std::function<void()> done = std::exchange(callback, nullptr);
    Hide();
    if (done) done();
}

// Closing before a star was chosen counts as no rating: no review, no callback. Once the
// stars are lit the rating is given, and closing only cuts the wait short.
void RateUs::OnClose() {
    StopRoutine(m_choosing);
    m_choosing = {};
    std::function<void()> done = std::exchange(callback, nullptr);
    const bool rated = m_rating;
    Log().Info("Rating popup closed {}", rated ? "after a rating" : "without a rating");
    Hide();
    if (rated && done) done();
}

void RateUs::Hide() {
    PopupBase::OnHide();
    gameObject().SetActive(false);
}

}  // namespace brondel
