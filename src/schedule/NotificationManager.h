#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Localization.h"
#include "platform/time/Calendar.h"
#include "schedule/NotificationConfig.h"

namespace brondel {

// One reminder of a month's plan: its type and when it is due.
struct PlannedNotification {
    NotiType type = NotiType::NONE;
    platform::DateTime when;

    friend bool operator==(const PlannedNotification&, const PlannedNotification&) = default;
};

// Fills the device's notification schedule with the reminders for the rest of the month,
// once per calendar month on the month's first start: weekdays at 12:00 and 21:00,
// Saturdays and Sundays at 11:00, 15:00, 19:00 and 22:00, never at a time already past.
// Opening the app from one clears the notifications still showing. The reminders speak the
// app's language: a change of it plans the month's remaining ones again. Survives scene loads;
// a second copy (a later load of the loading scene) removes itself.
class NotificationManager : public platform::Component {
    DECLARE_COMPONENT("Brondel.NotificationManager")
public:
    static constexpr const char* kMonthKey = "monthNoti";
    static constexpr const char* kYearKey = "YeahNoti";
    static constexpr std::array<NotiDataConfig, 4> kWeekend{
        {{11, NotiType::WEEKEND_11AM}, {15, NotiType::WEEKEND_15PM}, {19, NotiType::WEEKEND_19PM}, {22, NotiType::WEEKEND_22PM}}};

    static NotificationManager* instance();

    NotificationConfig data;
    std::vector<std::string> contents;
    bool isInited = false;
    std::string channelId = "default_channel";
    int monthNoti = 0;
    int yearNoti = 0;
    int target12am = 12;
    int target9pm = 21;
    int currentDay = 1;
    int currentMonth = 1;
    int currentYear = 2000;
    platform::DateTime dateValue;

    // The monthly check: schedules when this month (of this year) has not had its run.
    void I_OnInit();
    // Registers the channels if needed and plans the rest of the month now.
    void ScheduleNotification();
    // Drops every reminder not yet delivered; for the settings' notification switch.
    void ClearAllScheduled();

    // The reminders due from `now` to the end of its month, in time order.
    static std::vector<PlannedNotification> PlanRestOfMonth(const platform::DateTime& now, int hourNoon = 12, int hourNight = 21);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Slot {
        platform::Ref<NotificationManager> instance;
    };
    void RegisterChannels();
    // The reminder of `type` due at `when`, in the current language; none without its definition.
    std::optional<platform::LocalNotification> MakeNotification(NotiType type, const platform::DateTime& when);

    void OnLocaleChanged();

    bool m_duplicate = false;
    platform::LocaleSubscription m_localeChanged;
};

}  // namespace brondel
