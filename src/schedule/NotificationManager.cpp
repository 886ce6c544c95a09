/*
 * Plans the month's reminders and hands them to the device in one batch. Awake settles which copy
 * holds the engine-wide slot and takes the date; Start then registers the channels and runs the
 * monthly check against the month kept in the settings store. ScheduleNotification does the
 * planning for that check and for a language change: it empties the schedule, records the month,
 * filters the output of PlanRestOfMonth and turns what remains into notifications.
 */
#include "schedule/NotificationManager.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/DataUser.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceBridge.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Localization.h"
#include "platform/storage/SettingsStore.h"

namespace brondel {

namespace {

constexpr const char* kStringTable = "Tavrel";

platform::DateTime Today(platform::Engine& engine) {
    const platform::Calendar* calendar = engine.services().calendar;
    return calendar ? calendar->Now() : platform::DateTime{};
}

// Notifications switched off in the settings keep the schedule empty.
bool NotificationsOff() {
    // With no user or no saved record the answer is false, so reminders count as switched on until
    // a record says otherwise.
    const DataUser* user = DataManager::Current<DataUser>();
    return user && user->HasRecord() && !user->HasNotification();
}

}  // namespace

NotificationManager* NotificationManager::instance() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? engine->State<Slot>().instance.Get() : nullptr;
}

void NotificationManager::Awake() {
    Slot& slot = engine().State<Slot>();
    if (slot.instance && slot.instance.Get() != this) {
        // Set before the object is destroyed, because Start and OnDestroy read it to leave the
        // first copy's slot and schedule alone.
        m_duplicate = true;
        engine().DestroyImmediate(gameObject());
        return;
    }
    slot.instance = SelfRef<NotificationManager>();
    engine().DontDestroyOnLoad(gameObject());
    const platform::DateTime now = Today(engine());
    // I_OnInit and OnLocaleChanged compare the recorded month with these fields, not with a fresh
    // reading of the calendar.
    currentDay = now.day;
    currentMonth = now.month;
    currentYear = now.year;
}

void NotificationManager::Start() {
    if (m_duplicate) return;
    RegisterChannels();
    I_OnInit();
    // Subscribed after I_OnInit, which loads the month and year that OnLocaleChanged compares. The
    // callback holds a Ref and tests it, so a call after the component is gone does nothing.
    m_localeChanged = platform::Localization::Of(engine()).OnLocaleChanged([self = SelfRef<NotificationManager>()] {
        if (self) self->OnLocaleChanged();
    });
    platform::LocalNotifications& notifications = platform::LocalNotifications::Of(engine());
    if (const auto opened = notifications.OpenedFrom()) {
        Log().Info("Notifications: opened from notification {} ('{}'); clearing the shown ones", opened->id, opened->body);
        notifications.CancelAllDisplayed();
    }
}

void NotificationManager::OnLocaleChanged() {
    // A month not planned yet (or switched off) has nothing in the old language.
    if (monthNoti != currentMonth || yearNoti != currentYear || NotificationsOff()) return;
    Log().Info("Notifications: the language changed; the rest of the month is planned again in it");
    ScheduleNotification();
}

void NotificationManager::OnDestroy() {
    if (m_duplicate) return;
    Slot& slot = engine().State<Slot>();
    if (slot.instance.Get() == this) slot.instance.Reset();
}

void NotificationManager::RegisterChannels() {
    if (isInited) return;
    std::vector<platform::NotificationChannel> channels;
    for (const NotiData& d : data.dataList) {
        // Definitions that share a channel ID register it once, with the name and description of
        // the first one; an empty ID registers nothing.
        const bool known = std::any_of(channels.begin(), channels.end(), [&](const auto& c) { return c.id == d.channelID; });
        if (!d.channelID.empty() && !known) channels.push_back({d.channelID, d.channelName, d.channelDes});
    }
    platform::LocalNotifications::Of(engine()).RegisterChannels(channels);
    isInited = true;
}

void NotificationManager::I_OnInit() {
    platform::SettingsStore& store = *engine().services().settings;
    monthNoti = store.GetInt(kMonthKey, 0);
    yearNoti = store.GetInt(kYearKey, 0);
    // Keys that were never stored read as 0, so 0/0 means no run has happened yet.
    const bool never = monthNoti == 0 && yearNoti == 0;
    const bool laterYear = currentYear > yearNoti;
    // Months are compared only within the same year. A last run of 11/2023 seen from 1/2024 counts
    // as due through the year, although 1 is less than 11; a clock set back to an earlier month
    // plans nothing.
    const bool laterMonth = currentYear == yearNoti && currentMonth > monthNoti;
    if (!never && !laterYear && !laterMonth) {
        Log().Info("Notifications: {:02}/{} already planned (last run {:02}/{})", currentMonth, currentYear, monthNoti, yearNoti);
        return;
    }
    ScheduleNotification();
}

void NotificationManager::ClearAllScheduled() {
    platform::LocalNotifications::Of(engine()).CancelAllScheduled();
    Log().Info("Notifications: every scheduled reminder cancelled");
}

// Walks the days from today to the month's last, dropping only today's hours that have been
// reached. From Friday 29 November 2024 at 15:00 it gives that day's 21:00 and the four weekend
// times of Saturday the 30th, five in all. The result is in time order as long as hourNoon is
// before hourNight and kWeekend stays ascending.
std::vector<PlannedNotification> NotificationManager::PlanRestOfMonth(const platform::DateTime& now, int hourNoon, int hourNight) {
    std::vector<PlannedNotification> plan;
    const int h = now.hour;
    const int lastDay = platform::DateTime::DaysInMonth(now.year, now.month);
    const auto at = [&](int day, int hour, NotiType type) {
        plan.push_back({type, platform::DateTime{now.year, now.month, day, hour, 0, 0}});
    };
    for (int day = now.day; day <= lastDay; ++day) {
        const platform::DateTime date{now.year, now.month, day, 0, 0, 0};
        const int weekday = date.DayOfWeek();
        // Day 0 is Sunday and day 6 is Saturday.
        const bool weekend = weekday == 0 || weekday == 6;
        const bool today = day == now.day;
        if (!weekend) {
            // Only the hour is compared, so 11:59 still gets the noon reminder and 12:00 does not.
            if (!today || h < hourNoon) at(day, hourNoon, NotiType::DAILY_12_AM);
            if (!today || h < hourNight) at(day, hourNight, NotiType::DAILY_9_PM);
            continue;
        }
        for (const NotiDataConfig& slot : kWeekend)
            if (!today || h < slot.time) at(day, slot.time, slot.type);
    }
    return plan;
}

void NotificationManager::ScheduleNotification() {
    RegisterChannels();
    platform::LocalNotifications& notifications = platform::LocalNotifications::Of(engine());
    // Comes before the check of the switch, so that a switched-off run also empties the schedule
    // and a repeated run does not add a second set.
    notifications.CancelAllScheduled();
    if (NotificationsOff()) {
        // The month stays unplanned, so switching them on again can plan it.
        Log().Info("Notifications: switched off in the settings; no reminders planned");
        return;
    }
    const platform::DateTime now = Today(engine());
    // Recording the month is what makes I_OnInit skip later starts in it and lets OnLocaleChanged
    // plan it again.
    monthNoti = currentMonth;
    yearNoti = currentYear;
    platform::SettingsStore& store = *engine().services().settings;
    store.SetInt(kMonthKey, monthNoti);
    store.SetInt(kYearKey, yearNoti);
    store.Save();
    // The run plans from the creation day, as the date fields were taken then; a run near
    // midnight that has crossed into the next day would only find past times for it.
    platform::DateTime from = now;
    // Hour 23 is past the default hours of both day kinds, so the creation day itself yields
    // nothing and the plan begins on the day after.
    if (now.year != currentYear || now.month != currentMonth || now.day != currentDay)
        from = platform::DateTime{currentYear, currentMonth, currentDay, 23, 59, 59};
    // Planned as one change: the desktop's centre stores itself once, not once a reminder.
    std::vector<platform::LocalNotification> month;
    for (const PlannedNotification& planned : PlanRestOfMonth(from, target12am, target9pm)) {
        dateValue = planned.when;
        // The plan starts at the creation day, which may lie well behind the clock. Created on the
        // 10th and run again at 13:00 on the 13th, a weekday, it keeps nothing before 21:00 on the
        // 13th. A time equal to now is dropped too.
        if (!(now < planned.when)) continue;
        if (std::optional<platform::LocalNotification> notification = MakeNotification(planned.type, planned.when))
            month.push_back(std::move(*notification));
    }
    notifications.ScheduleAll(month);
    Log().Info("Notifications: {} reminders planned for the rest of {:02}/{}", month.size(), currentMonth, currentYear);
}

std::optional<platform::LocalNotification> NotificationManager::MakeNotification(NotiType type, const platform::DateTime& when) {
    const NotiData* definition = data.FindByType(type);
    // A type without a definition costs only its own reminders; the caller goes on with the rest
    // of the plan.
    if (!definition) {
        Log().Warning("Notifications: no definition for {}; that reminder is skipped", NotiTypeName(type));
        return std::nullopt;
    }
    platform::LocalNotification notification;
    const platform::DeviceBridge* device = engine().services().device;
    notification.title = device ? device->productName() : std::string();
    notification.body = platform::Localization::Of(engine()).GetString(kStringTable, definition->content);
    // When the lookup gives no text, the string-table key itself becomes the body.
    if (notification.body.empty()) notification.body = definition->content;
    notification.channel = definition->channelID.empty() ? channelId : definition->channelID;
    notification.fireTime = when;
    notification.smallIcon = definition->smallIconName;
    notification.largeIcon = definition->largeIconName;
    return notification;
}

}  // namespace brondel
