/*
 * Runs the countdown to a scheduled call on two clocks. The delayed call in waitTween decides when
 * the wait ends and whether a call is still to come; timeRemaining, counted down in Update, drives
 * the label and the circle and sets the time of the quit notification. Active starts both, and
 * PhysicalBack cancels just the first.
 */
#include "calls/WaitingUI.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "ads/AdSlots.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceBridge.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Localization.h"
#include "platform/time/Calendar.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LocalizedString.h"
#include "platform/ui/UiTweens.h"

namespace brondel {

namespace {
constexpr const char* kComing = "Incoming call in";
constexpr const char* kComingHint = "Stay close, your phone will ring";
constexpr const char* kCancelled = "Call cancelled";
constexpr const char* kCancelledHint = "Press back again to leave";
constexpr const char* kMissedCall = "{0} is calling you! Open the app to call back.";
constexpr const char* kStringTable = "Tavrel";
}  // namespace

// Adding one second before rounding down names the second under way: 59.5 left becomes 60.5 and
// reads "01:00", 9.2 becomes 10.2 and reads "00:10".
std::string WaitingUI::FormatRemaining(float seconds) {
    const float shown = seconds + 1.0f;
    const int minutes = static_cast<int>(std::floor(shown / 60.0f));
    const int rest = static_cast<int>(std::floor(std::fmod(shown, 60.0f)));
    return fmt::format("{:02}:{:02}", minutes, rest);
}

namespace {
// A label bound to the string table shows `key` in the current language from now on.
void ShowKey(const platform::Ref<platform::Text>& label, const char* key) {
    platform::Text* text = label.Get();
    if (!text) return;
    // A bound label keeps its table and changes just the key; an unbound one shows the key itself,
    // so the keys are readable English.
    if (auto* bound = text->gameObject().GetComponent<platform::LocalizedString>()) bound->SetEntry(bound->table, key);
    else text->text = key;
}
}  // namespace

void WaitingUI::ShowStatus(const char* status, const char* hint) {
    ShowKey(statusText, status);
    ShowKey(hintText, hint);
}

void WaitingUI::Active(float time, std::function<void()> onCompleted) {
    timerIsRunning = true;
    timeRemaining = timeSaved = time;
    if (platform::Image* circle = Circle.Get()) circle->fillAmount = 0;
    ShowStatus(kComing, kComingHint);
    Open();
    // The old wait has to go before its handle is overwritten, or nothing here could cancel it and
    // its action would still be pending beside the new one.
    if (waitTween) waitTween->Kill();
    platform::Ref<WaitingUI> self = SelfRef<WaitingUI>();
    Log().Info("WaitingUI: the call rings in {} s", time);
    waitTween = engine().Tweens().DelayedCall(
        self, time,
        [self, onCompleted = std::move(onCompleted)]() mutable {
            if (!self) return;
            // Clearing the handle first makes IsWaiting false while the ad break runs: a back
            // press then leaves the screen instead of cancelling, and a quit schedules no
            // notification.
            self->waitTween = {};
            // The screen may be gone by the time the break hands control back, so self is checked
            // again, and without it the action does not run.
            auto finish = [self, onCompleted = std::move(onCompleted)] {
                if (!self) return;
                if (onCompleted) onCompleted();
                self->timerIsRunning = false;
                self->Close();
            };
            AdGate::Break("wait_completed", std::move(finish));
        },
        platform::TimeMode::Unscaled);
}

void WaitingUI::Open() {
    gameObject().SetAsLastSibling();
    platform::CanvasGroup* group = Group.Get();
    if (!group) return;
    // Stops a fade under way on this group, so that a closing fade does not pull against the
    // opening one.
    engine().Tweens().Kill(group->Id());
    platform::Ref<WaitingUI> self = SelfRef<WaitingUI>();
    platform::FadeTo(engine().Tweens(), *group, 1.0f, activeTime)->OnComplete([self] {
        if (!self) return;
        // The group takes input once the fade has ended, not while it is still appearing.
        if (platform::CanvasGroup* shown = self->Group.Get()) shown->interactable = shown->blocksRaycasts = true;
    });
}

void WaitingUI::Close() {
    platform::CanvasGroup* group = Group.Get();
    if (!group) return;
    engine().Tweens().Kill(group->Id());
    platform::Ref<WaitingUI> self = SelfRef<WaitingUI>();
    platform::FadeTo(engine().Tweens(), *group, 0.0f, activeTime)->OnComplete([self] {
        if (!self) return;
        if (platform::CanvasGroup* hidden = self->Group.Get()) hidden->interactable = hidden->blocksRaycasts = false;
        if (self->waitTween1) self->waitTween1->Kill();
    });
}

void WaitingUI::PhysicalBack() {
    // The first press ends here and leaves timerIsRunning set, so the countdown goes on but
    // nothing rings at its end. With the handle cleared, the next press falls through and leaves.
    if (waitTween) {
        waitTween->Kill();
        waitTween = {};
        Log().Info("WaitingUI: the scheduled call was cancelled");
        ShowStatus(kCancelled, kCancelledHint);
        return;
    }
    // Nothing is coming any more: leave as any screen does, through home.
    timerIsRunning = false;
    Close();
    UIBase::PhysicalBack();
}

void WaitingUI::OnApplicationQuit() {
    if (!IsWaiting()) return;
    const platform::Calendar* calendar = engine().services().calendar;
    if (!calendar) return;
    const std::string name = callerName ? callerName->text : std::string();
    platform::LocalNotification notification;
    const platform::DeviceBridge* device = engine().services().device;
    notification.title = device ? device->productName() : std::string();
    notification.body = platform::Localization::Of(engine()).GetString(kStringTable, kMissedCall, {name});
    // The time left is rounded up to whole seconds and is at least one, so the notification lies
    // in the future: 12.4 gives 13, 0.3 gives 1.
    notification.fireTime = calendar->Now().AddSeconds(static_cast<long long>(std::ceil(std::max(timeRemaining, 1.0f))));
    notification.smallIcon = notification.largeIcon = "pictures/ui/logo.png";
    const int id = platform::LocalNotifications::Of(engine()).Schedule(notification);
    Log().Info("WaitingUI: the app quits before the call; notification {} at {}", id, platform::IsoText(notification.fireTime));
}

void WaitingUI::Update() {
    if (timerIsRunning && timeRemaining > 0) {
        timeRemaining -= static_cast<float>(engine().Time().deltaTime);
        // The frame that crosses zero overshoots, so the value is clamped to keep the label from
        // counting below zero.
        if (timeRemaining <= 0) {
            timeRemaining = 0;
            timerIsRunning = false;
        }
    }
    // A zero wait would divide by zero here. With 2.5 of 10 seconds left the circle is filled to
    // 0.75.
    if (timerIsRunning && timeSaved > 0)
        if (platform::Image* circle = Circle.Get()) circle->fillAmount = 1 - timeRemaining / timeSaved;
    if (platform::Text* text = timeText.Get()) text->text = FormatRemaining(timeRemaining);
}

}  // namespace brondel
