#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/DataUser.h"
#include "platform/core/Scene.h"
#include "platform/services/Localization.h"
#include "platform/storage/SettingsStore.h"
#include "scenes/NotificationDefinitions.h"
#include "scenes/SceneList.h"
#include "schedule/NotificationManager.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

using platform::DateTime;
using platform::LocalNotification;

// English and a French table that gives every text a "FR " prefix.
class PrefixLocalization final : public platform::Localization {
public:
    explicit PrefixLocalization(int selected) : m_selected(selected) {}
    const std::vector<platform::LocaleInfo>& AvailableLocales() const override { return m_locales; }
    int SelectedLocaleIndex() const override { return m_selected; }
    bool SelectLocaleAt(int index) override {
        if (index < 0 || index >= 2) return false;
        if (index != m_selected) {
            m_selected = index;
            NotifyLocaleChanged();
        }
        return true;
    }

protected:
    const std::string* Find(int localeIndex, std::string_view, std::string_view key) const override {
        m_found = (localeIndex == 1 ? "FR " : "") + std::string(key);
        return &m_found;
    }

private:
    std::vector<platform::LocaleInfo> m_locales{{"en", "English", "", true}, {"fr", "Français", "", true}};
    int m_selected;
    mutable std::string m_found;
};

// The hours a reminder may be due at on a day, with the type sent at each.
std::vector<NotiDataConfig> HoursOf(const DateTime& day) {
    const int weekday = day.DayOfWeek();
    if (weekday == 0 || weekday == 6) return {NotificationManager::kWeekend.begin(), NotificationManager::kWeekend.end()};
    return {{12, NotiType::DAILY_12_AM}, {21, NotiType::DAILY_9_PM}};
}

// Every reminder time of the month of `start` that lies after it: the rule, stated as
// "the fixed hours of each remaining day, if still to come".
std::set<std::string> Expected(const DateTime& start) {
    std::set<std::string> times;
    for (int day = start.day; day <= DateTime::DaysInMonth(start.year, start.month); ++day) {
        const DateTime date{start.year, start.month, day, 0, 0, 0};
        for (const NotiDataConfig& slot : HoursOf(date)) {
            const DateTime at{start.year, start.month, day, slot.time, 0, 0};
            if (start < at) times.insert(platform::IsoText(at));
        }
    }
    return times;
}

class NotificationManagerTest : public testing_support::EngineFixture {
protected:
    void RegisterScenes(platform::SceneManager& scenes) override { brondel::RegisterScenes(scenes); }
    // One launch of the app at `now`: a fresh engine on the same store and notification centre.
    NotificationManager& Launch(const DateTime& now, NotificationConfig config = DefaultNotificationConfig()) {
        calendar().Set(now);
        Restart();
        platform::Scene& scene = LoadScene();
        auto& manager = scene.CreateObject("NotificationManager").AddComponent<NotificationManager>();
        manager.data = std::move(config);
        Frames(1);
        return manager;
    }
    std::set<std::string> ScheduledTimes() {
        std::set<std::string> times;
        for (const LocalNotification& n : notifications().Scheduled()) times.insert(platform::IsoText(n.fireTime));
        return times;
    }
    // Each scheduled reminder says what its hour's definition says, on its channel.
    void ExpectBodiesMatchHours() {
        const NotificationConfig config = DefaultNotificationConfig();
        for (const LocalNotification& n : notifications().Scheduled()) {
            SCOPED_TRACE(platform::IsoText(n.fireTime));
            NotiType type = NotiType::NONE;
            for (const NotiDataConfig& slot : HoursOf(n.fireTime))
                if (slot.time == n.fireTime.hour) type = slot.type;
            const NotiData* definition = config.FindByType(type);
            ASSERT_NE(definition, nullptr);
            EXPECT_EQ(n.body, definition->content);
            EXPECT_EQ(n.channel, definition->channelID);
            EXPECT_EQ(n.title, "Brondel");
            EXPECT_EQ(n.fireTime.minute, 0);
            EXPECT_EQ(n.fireTime.second, 0);
        }
    }
    int StoredMonth() { return settings().GetInt(NotificationManager::kMonthKey, 0); }
    int StoredYear() { return settings().GetInt(NotificationManager::kYearKey, 0); }
};

// Two years of launches on the virtual clock, checked launch by launch against the rule:
// month ends, the leap day, first starts on a month's last day and at 23:59, second starts
// in a month, and the clock moved back.
TEST_F(NotificationManagerTest, TwoYearsOfLaunchesFollowTheMonthRule) {
    struct Start {
        DateTime when;
        bool plans;  // a first start of its month
    };
    std::vector<Start> walk;
    for (int year : {2027, 2028}) {
        for (int month = 1; month <= 12; ++month) {
            const int last = DateTime::DaysInMonth(year, month);
            const int pattern = (year * 12 + month) % 6;
            DateTime first{year, month, 1, 0, 0, 0};
            switch (pattern) {
            case 0: first = {year, month, last, 23, 59, 0}; break;  // last day, a minute before midnight
            case 1: first = {year, month, 1, 0, 0, 0}; break;       // the very first second
            case 2: first = {year, month, last, 13, 0, 0}; break;   // last day, afternoon
            case 3: first = {year, month, 15, 11, 59, 59}; break;   // just before noon
            case 4: first = {year, month, 7, 21, 0, 0}; break;      // exactly at a reminder hour
            default: first = {year, month, last - 1, 23, 59, 30}; break;
            }
            walk.push_back({first, true});
            // A second start later the same month plans nothing new.
            if (first.day < last) walk.push_back({DateTime{year, month, last, 8, 0, 0}, false});
            // Every fourth month the clock is then moved back into the month before.
            if (month % 4 == 0) walk.push_back({DateTime{year, month - 1, 10, 9, 0, 0}, false});
        }
    }
    walk.push_back({DateTime{2028, 2, 29, 10, 0, 0}, false});  // the leap day, Feb already planned

    std::set<std::string> planned;
    DateTime lastRun{};
    for (const Start& start : walk) {
        SCOPED_TRACE(platform::IsoText(start.when));
        Launch(start.when);
        if (start.plans) {
            planned = Expected(start.when);
            lastRun = start.when;
        }
        EXPECT_EQ(ScheduledTimes(), planned);
        for (const LocalNotification& n : notifications().Scheduled()) {
            EXPECT_LT(start.plans ? start.when : lastRun, n.fireTime) << "scheduled in the past";
            EXPECT_EQ(n.fireTime.month, lastRun.month);
            EXPECT_EQ(n.fireTime.year, lastRun.year);
        }
        ExpectBodiesMatchHours();
        EXPECT_EQ(StoredMonth(), lastRun.month);
        EXPECT_EQ(StoredYear(), lastRun.year);
    }
    // A month starting on the last day at 23:59 still counts as planned, with nothing in it.
    Launch(DateTime{2029, 1, 31, 23, 59, 0});
    EXPECT_TRUE(ScheduledTimes().empty());
    EXPECT_EQ(StoredMonth(), 1);
    EXPECT_EQ(StoredYear(), 2029);
}

TEST_F(NotificationManagerTest, FirstDayOfTheMonthRules) {
    struct Case {
        const char* name;
        DateTime start;
        std::vector<int> hoursToday;
        int firstLaterDayCount;
    };
    // 2026-12-23 is a Wednesday; 2026-12-26 a Saturday.
    const Case cases[] = {
        {"Wednesday 13:00", {2026, 12, 23, 13, 0, 0}, {21}, 2},
        {"Wednesday 09:10", {2026, 12, 23, 9, 10, 0}, {12, 21}, 2},
        {"Wednesday 21:00", {2026, 12, 23, 21, 0, 0}, {}, 2},
        {"Saturday 16:00", {2026, 12, 26, 16, 0, 0}, {19, 22}, 4},
        {"Saturday 10:59", {2026, 12, 26, 10, 59, 0}, {11, 15, 19, 22}, 4},
        {"Saturday 22:30", {2026, 12, 26, 22, 30, 0}, {}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notifications().CancelAllScheduled();
        settings().DeleteKey(NotificationManager::kMonthKey);
        settings().DeleteKey(NotificationManager::kYearKey);
        Launch(c.start);
        std::vector<int> today, nextDay;
        for (const LocalNotification& n : notifications().Scheduled()) {
            if (n.fireTime.day == c.start.day) today.push_back(n.fireTime.hour);
            if (n.fireTime.day == c.start.day + 1) nextDay.push_back(n.fireTime.hour);
        }
        EXPECT_EQ(today, c.hoursToday);
        EXPECT_EQ(static_cast<int>(nextDay.size()), c.firstLaterDayCount);
    }
}

TEST_F(NotificationManagerTest, AMissingDefinitionSkipsOnlyItsReminders) {
    NotificationConfig config = DefaultNotificationConfig();
    std::erase_if(config.dataList, [](const NotiData& d) { return d.notiType == NotiType::DAILY_9_PM; });
    Launch({2026, 12, 28, 8, 0, 0}, config);  // Monday; the month ends on Thursday
    std::vector<int> hours;
    for (const LocalNotification& n : notifications().Scheduled()) hours.push_back(n.fireTime.hour);
    EXPECT_EQ(hours, (std::vector<int>{12, 12, 12, 12}));
    EXPECT_TRUE(log().Contains("no definition for DAILY_9_PM"));
    // The channels are registered once, each under its own id.
    ASSERT_EQ(notifications().Channels().size(), 2u);
    EXPECT_EQ(notifications().Channels()[0].id, "daily_reminders");
}

TEST_F(NotificationManagerTest, OpeningFromANotificationClearsTheShownOnes) {
    Launch({2026, 12, 23, 13, 0, 0});
    const auto due = notifications().DeliverDue({2026, 12, 24, 12, 30, 0});
    ASSERT_EQ(due.size(), 2u);  // the 23rd at 21:00 and the 24th at 12:00
    ASSERT_TRUE(notifications().OpenFrom(due[1].id));
    EXPECT_FALSE(notifications().Displayed().empty());
    Launch({2026, 12, 24, 12, 31, 0});
    EXPECT_TRUE(notifications().Displayed().empty());
    // The rest of the month stays planned.
    EXPECT_FALSE(notifications().Scheduled().empty());
    EXPECT_FALSE(notifications().OpenFrom(12345));
}

TEST_F(NotificationManagerTest, SwitchedOffNotificationsPlanNothingUntilSwitchedOn) {
    LoadScene("Loading");
    Frames(1);
    // The loading scene plans the month on a first start.
    EXPECT_EQ(ScheduledTimes(), Expected(calendar().Now()));
    DataUser& user = *DataManager::Instance()->GetData<DataUser>();
    ASSERT_TRUE(user.HasNotification());
    user.SetNotification();  // off
    notifications().CancelAllScheduled();
    settings().DeleteKey(NotificationManager::kMonthKey);
    NotificationManager& manager = *NotificationManager::instance();
    manager.I_OnInit();
    EXPECT_TRUE(notifications().Scheduled().empty());
    EXPECT_EQ(StoredMonth(), 0);
    user.SetNotification();  // on again: the switch plans the rest of the month
    manager.ScheduleNotification();
    EXPECT_EQ(ScheduledTimes(), Expected(calendar().Now()));
    manager.ClearAllScheduled();
    EXPECT_TRUE(notifications().Scheduled().empty());
}

TEST_F(NotificationManagerTest, TheMonthsRemindersFollowALanguageChosenAfterThePlanning) {
    NotificationManager& manager = Launch(DateTime{2026, 12, 23, 20, 0, 0});
    const size_t planned = notifications().Scheduled().size();
    ASSERT_GT(planned, 0u);
    // The language arrives once the month is planned, as the stored choice does at a start.
    platform::Localization::Install(engine(), std::make_unique<PrefixLocalization>(1));
    EXPECT_EQ(notifications().Scheduled().size(), planned);
    for (const LocalNotification& n : notifications().Scheduled()) EXPECT_TRUE(n.body.starts_with("FR ")) << n.body;
    platform::Localization::Of(engine()).SelectLocale("en");
    for (const LocalNotification& n : notifications().Scheduled()) EXPECT_FALSE(n.body.starts_with("FR ")) << n.body;
    EXPECT_EQ(manager.monthNoti, 12);
}

}  // namespace
}  // namespace brondel
