/*
 * Keeps one wheel row in step with its wheel: SetTime fills in the number, SetSchedule subscribes,
 * and each report reaches OnWheelSelected, which picks a look for Show to tween to. SetEventID has
 * to come before SetSchedule, because the event is read when the subscription is made. OnDespawned
 * ends the subscription, so a reused row needs SetSchedule again.
 */
#include "schedule/ItemMinute.h"

#include <fmt/format.h>

#include "framework/EventDispatcherExtension.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "schedule/ScheduleCaller.h"

namespace brondel {

namespace {
const platform::Color kSelectedColour{1, 1, 1, 1};
const platform::Color kIdleColour{0.5f, 0.5f, 0.5f, 1};
}  // namespace

void ItemMinute::SetTime(int value) {
    const bool blank = value < 0 || value > 59;
    time = blank ? 0 : value;
    if (platform::Text* text = tmpTime.Get()) text->text = blank ? "--" : fmt::format("{:02}", value);
}

void ItemMinute::SetSchedule(ScheduleCaller& panel) {
    schedule = panel.SelfRef<ScheduleCaller>();
    m_listener.Cancel();
    m_listening = eventID;
    m_listener = RegisterListener(*this, eventID, [this](const std::any& param) { OnWheelSelected(param); });
}

void ItemMinute::OnWheelSelected(const std::any& param) {
    // The pointer form of any_cast gives null for a payload of another type, which is then ignored
    // instead of throwing.
    const auto* chosen = std::any_cast<platform::Ref<ItemMinute>>(&param);
    if (!chosen) return;
    if (chosen->Get() == this) {
        Show(Look::Selected);
        // Sent on every report that names this row, even when Show finds the look unchanged.
        if (ScheduleCaller* panel = schedule.Get()) panel->SetTime(eventID, time);
    } else {
        Show(Look::Idle);
    }
}

// The wheels report on every scroll step; a row only animates when its look changes.
void ItemMinute::Show(Look look) {
    if (m_selected == look) return;
    m_selected = look;
    const bool on = look == Look::Selected;
    platform::RectTransform& rect = platform::RectOf(gameObject());
    if (m_scale) m_scale->Kill();
    m_scale = platform::ScaleTo(engine().Tweens(), rect, on ? kSelectedScale : kIdleScale, kTweenSeconds);
    if (platform::Text* text = tmpTime.Get()) {
        if (m_tint) m_tint->Kill();
        m_tint = platform::ColorTo(engine().Tweens(), *text, on ? kSelectedColour : kIdleColour, kTweenSeconds);
    }
}

void ItemMinute::OnDespawned() {
    m_listener.Cancel();
    m_listening = EventID::None;
    // Unset equals neither look, so the first report after reuse always tweens.
    m_selected = Look::Unset;
}

void ItemMinute::OnDestroy() { OnDespawned(); }

}  // namespace brondel
