/*
 * Holds the behaviour the wizard pages share: step indicator, notification line, back key, swipe
 * listening and the check of a text field. Derived pages set step and supply Back, while
 * isComplete decides whether a next press is accepted or answered with a notification. Moving to
 * another page is left to the derived class.
 */
#include "games/letter/PageDefault.h"

#include "chat/LimitCharacter.h"
#include "framework/EventDispatcherExtension.h"
#include "games/letter/LetterFlow.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/device/DeviceBridge.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

using namespace brondel;

void PageDefault::OnInit() {
    ScreenBase::OnInit();
    // The on-screen keyboard never takes touches outside its own area here, so nothing to
    // tell it.
    if (platform::Text* notif = tmpNotif.Get()) notif->color.a = 0.0f;
}

void PageDefault::OnShow() {
    ScreenBase::OnShow();
    // Remembered for ListenSwitchPage, which ignores a swipe heard in the frame the page appeared.
    m_shownFrame = engine().Time().frameCount;
    if (currentStep) currentStep->ShowCurrentStepNode(step);
}

void PageDefault::OnHide() {
    ScreenBase::OnHide();
    if (currentStep) currentStep->StopPenAnimation(step);
}

// Does not change the page. Callers test isComplete again afterwards and then do the move.
void PageDefault::OnClickNextButton(const std::string& notificationText) {
    if (!isComplete) {
        ShowNotification(notificationText);
        return;
    }
    Log().Info("Next scene");
    letter::PlaySound(*this, SoundType::ClickNext);
}

void PageDefault::ShowNotification(const std::string& notificationText) {
    platform::Text* notif = tmpNotif.Get();
    if (!notif) return;
    platform::TweenManager& tweens = engine().Tweens();
    // Repeated presses must not stack: the old sequence is killed, and the text is rewound before
    // its tweens are killed, since a killed tween can no longer be rewound.
    if (mSequence) mSequence->Kill();
    tweens.Rewind(notif->Id());
    tweens.Kill(notif->Id());
    platform::RectTransform& rect = platform::RectOf(notif->gameObject());
    tweens.Kill(rect.Id());
    // A shake killed halfway can leave the line at an odd size, so it is put back to 1 before the
    // next one.
    rect.localScale = {1, 1};
    mSequence = tweens.CreateSequence(SelfRef());
    mSequence->Append(platform::FadeTo(tweens, *notif, 1.0f, kNotifyFade));
    notif->text = notificationText;
    // Fade in, shake and fade out follow each other: 0.1 + 1.0 + 0.1 = 1.2 s in total.
    mSequence->Append(platform::ShakeScale(tweens, rect, {.duration = 1.0, .strength = 0.1f, .vibrato = 10, .randomness = 90}));
    mSequence->Append(platform::FadeTo(tweens, *notif, 0.0f, kNotifyFade));
    Log().Info("Letter notification: {}", notificationText);
}

void PageDefault::OnClickBackButton() {
    if (isShowing) letter::PlaySound(*this, SoundType::ClickBack);
}

// The key counts as handled whenever the page shows, even if Back decides to do nothing.
bool PageDefault::OnBack() {
    if (!isShowing) return false;
    Back();
    return true;
}

// Without a canvas group this is false, so the pages that test it ignore swipes.
bool PageDefault::IsOpaque() const { return cvGroup && cvGroup->alpha >= 1.0f; }

void PageDefault::ListenSwitchPage(std::function<void(int)> onSwitch) {
    m_switch = RegisterListener(*this, EventID::SwitchPage, [this, onSwitch = std::move(onSwitch)](const std::any& param) {
        // Every page hears one swipe; the page it just brought up must not take it too.
        if (m_shownFrame == engine().Time().frameCount) return;
        // A parameter that is not an int is ignored.
        if (const int* direction = std::any_cast<int>(&param)) onSwitch(*direction);
    });
}

void PageDefault::CheckText(platform::InputField& field, LimitCharacter* counter, platform::Button& next) {
    const std::string& value = field.text();
    if (counter) {
        // Counts UTF-8 code points, not bytes, so "é" adds 1 to the counter.
        const int length = static_cast<int>(
            std::count_if(value.begin(), value.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        counter->ChangeText(length);
    }
    const bool wasComplete = isComplete;
    // Any character is enough, a single space included.
    isComplete = !value.empty();
    // Must come before the assignment below, as it reads the button's old state: the bounce plays
    // just when the field goes from empty to filled and the button was not yet usable.
    if (isComplete && !wasComplete && !next.interactable) PlayAppear(next);
    next.interactable = isComplete;
}

void PageDefault::PlayAppear(platform::Button& next) {
    platform::TweenManager& tweens = engine().Tweens();
    platform::RectTransform& rect = platform::RectOf(next.gameObject());
    // Stops a bounce still running, so that two tweens do not drive the same scale.
    tweens.Kill(rect.Id());
    rect.localScale = {0.8f, 0.8f};
    platform::ScaleTo(tweens, rect, 1.0f, 0.25)->SetEase(platform::Ease::OutBack);
}
