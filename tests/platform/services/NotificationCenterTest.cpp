/*
 * Holds the in-memory and the file-backed notification centres to one contract: a reminder not
 * later than `now` is refused with id 0, due ones come out in time order, and shown ones can be
 * cleared. The fixture gives each test an empty folder, and opening a second centre on the same
 * path plays the part of the next run of the app. The tests pass `now` in by hand, so no result
 * depends on the clock. Later tests write the JSON themselves to reach id wrap-around and damaged
 * records.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/file/FileNotificationCenter.h"
#include "platform/services/memory/MemoryNotificationCenter.h"

namespace platform {
namespace {

// Title and channel are fixed, so tests vary just the time and the body, which they use to tell
// reminders apart.
LocalNotification At(DateTime when, std::string body) {
    LocalNotification n;
    n.title = "App";
    n.body = std::move(body);
    n.channel = "daily";
    n.fireTime = when;
    return n;
}

class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenterTest() {
        // Process id plus test name keeps test processes running side by side out of each other's
        // files. The folder is cleared before use too, since a crashed run never reaches the
        // destructor.
        folder = std::filesystem::temp_directory_path() / ("brondel-notifications-" + std::to_string(::getpid()) + "-" +
                                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~NotificationCenterTest() override { std::filesystem::remove_all(folder); }
    std::filesystem::path File() const { return folder / "notifications.json"; }
    // Each call builds a new centre that must load its state from the file, so what it reports was
    // really written. All of them share the fixture's log.
    std::unique_ptr<FileNotificationCenter> Open() { return std::make_unique<FileNotificationCenter>(File(), log); }

    std::filesystem::path folder;
    Logger log;
    const DateTime now{2026, 12, 24, 10, 0, 0};
};

// A month of reminders planned at start is one change: the desktop centre rewrites (and
// syncs) its file once for it, not once per reminder.
TEST_F(NotificationCenterTest, SchedulingAllAtOnceIsOneChangeWithTheIdsOfSchedulingEach) {
    // Overrides the Changed hook to count how often the centre reports a change, which is where a
    // file-backed centre would have to write.
    struct CountingCenter final : MemoryNotificationCenter {
        int changes = 0;
        void Changed() override { ++changes; }
    } center;
    // The input is deliberately out of time order with a refused entry in the middle. Ids must
    // line up with the input, giving {id, 0, id}, while Scheduled() sorts by time, so its first
    // entry is ids[2] (12:00) and its second ids[0] (21:00).
    const std::vector<LocalNotification> month{At({2026, 12, 24, 21, 0, 0}, "late"), At(now, "now"), At({2026, 12, 24, 12, 0, 0}, "early")};
    const std::vector<int> ids = center.ScheduleAll(month, now);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[1], 0);
    EXPECT_EQ(center.changes, 1);
    ASSERT_EQ(center.Scheduled().size(), 2u);
    EXPECT_EQ(center.Scheduled()[0].id, ids[2]);
    EXPECT_EQ(center.Scheduled()[1].id, ids[0]);
    // A batch in which everything is refused changes nothing, so the count stays at 1.
    EXPECT_TRUE(center.ScheduleAll({At(now, "refused")}, now) == std::vector<int>{0});
    EXPECT_EQ(center.changes, 1);

    auto file = Open();
    file->ScheduleAll(month, now);
    EXPECT_EQ(Open()->Scheduled().size(), 2u);
}

// The same contract for the test backend and the desktop one.
TEST_F(NotificationCenterTest, SchedulesOnlyTheFutureAndDeliversInTimeOrder) {
    MemoryNotificationCenter memory;
    auto file = Open();
    // Both centres are driven through the base interface, so a difference in behaviour between
    // them fails here.
    for (NotificationCenter* center : {static_cast<NotificationCenter*>(&memory), static_cast<NotificationCenter*>(file.get())}) {
        EXPECT_EQ(center->Schedule(At(now, "this very second"), now), 0);
        EXPECT_EQ(center->Schedule(At({2026, 12, 24, 9, 0, 0}, "an hour ago"), now), 0);
        const int late = center->Schedule(At({2026, 12, 24, 21, 0, 0}, "late"), now);
        const int early = center->Schedule(At({2026, 12, 24, 12, 0, 0}, "early"), now);
        const int later = center->Schedule(At({2026, 12, 25, 11, 0, 0}, "tomorrow"), now);
        EXPECT_GT(late, 0);
        EXPECT_NE(late, early);
        EXPECT_TRUE(center->Cancel(later));
        EXPECT_FALSE(center->Cancel(later));

        // One second before the earliest reminder nothing is due. The next call, at 23:00, passes
        // both 12:00 and 21:00 and must return them by time, although "late" was scheduled first.
        EXPECT_TRUE(center->DeliverDue({2026, 12, 24, 11, 59, 59}).empty());
        const auto due = center->DeliverDue({2026, 12, 24, 23, 0, 0});
        ASSERT_EQ(due.size(), 2u);
        EXPECT_EQ(due[0].id, early);
        EXPECT_EQ(due[1].body, "late");
        EXPECT_EQ(center->Displayed().size(), 2u);
        EXPECT_TRUE(center->Scheduled().empty());
        center->CancelAllDisplayed();
        EXPECT_TRUE(center->Displayed().empty());
    }
}

TEST_F(NotificationCenterTest, TheFileKeepsEverythingForTheNextRunAndNeverReusesAnId) {
    int shownId = 0;
    {
        auto center = Open();
        center->RegisterChannels({{"daily", "Daily", "At noon"}});
        shownId = center->Schedule(At({2026, 12, 24, 12, 0, 0}, "noon"), now);
        center->Schedule(At({2026, 12, 24, 21, 0, 0}, "night"), now);
        const int dropped = center->Schedule(At({2026, 12, 25, 12, 0, 0}, "dropped"), now);
        center->Cancel(dropped);
        // At 13:00 the noon reminder moves from scheduled to displayed and the 21:00 one stays, so
        // the file now holds one of each for the next run to find.
        center->DeliverDue({2026, 12, 24, 13, 0, 0});
    }
    auto next = Open();
    ASSERT_EQ(next->Channels().size(), 1u);
    EXPECT_EQ(next->Channels()[0].description, "At noon");
    ASSERT_EQ(next->Scheduled().size(), 1u);
    EXPECT_EQ(next->Scheduled()[0].body, "night");
    EXPECT_EQ(next->Scheduled()[0].fireTime, (DateTime{2026, 12, 24, 21, 0, 0}));
    ASSERT_EQ(next->Displayed().size(), 1u);
    // Opening the app from a shown notification succeeds for its stored id and takes it off the
    // displayed list.
    EXPECT_TRUE(next->OpenFrom(shownId));
    EXPECT_TRUE(next->Displayed().empty());
    // Three ids were given before, one of them cancelled: the next is a fourth.
    EXPECT_EQ(next->Schedule(At({2026, 12, 26, 11, 0, 0}, "new"), now), 4);
    next->CancelAllScheduled();
    EXPECT_TRUE(Open()->Scheduled().empty());
}

// A count near the largest id (an old file, a long life) wraps to 1 past it, skipping ids in
// use; no id is ever negative, so the next start keeps every reminder.
TEST_F(NotificationCenterTest, IdsWrapPastTheLargestAndSkipThoseInUse) {
    // The temporary stream closes at the end of the statement, so the text is on disk before Open
    // reads it. Counting starts at 2147483646, then 2147483647; the next would be 1, which "kept"
    // holds, so 2 and 3 follow.
    std::ofstream(File()) << R"({"nextId": 2147483646, "scheduled": [{"id": 1, "body": "kept", "time": "2026-12-24 12:00:00"}]})";
    std::vector<int> ids;
    {
        auto center = Open();
        for (int i = 0; i < 4; ++i) ids.push_back(center->Schedule(At({2026, 12, 25, 12, 0, i}, "r"), now));
    }
    EXPECT_EQ(ids, (std::vector<int>{2147483646, 2147483647, 2, 3}));
    auto next = Open();
    // Five are the one from the file and the four just added. A negative id would have been
    // dropped as a broken record on this load.
    EXPECT_EQ(next->Scheduled().size(), 5u);
    EXPECT_FALSE(log.Contains("broken records"));
    EXPECT_EQ(next->Schedule(At({2026, 12, 26, 12, 0, 0}, "r"), now), 4);
    // A count that is not an id starts after the highest one in use.
    std::ofstream(File()) << R"({"nextId": -5, "scheduled": [{"id": 9, "time": "2026-12-24 12:00:00"}]})";
    EXPECT_EQ(Open()->Schedule(At({2026, 12, 26, 12, 0, 0}, "r"), now), 10);
}

TEST_F(NotificationCenterTest, ABrokenFileStartsEmptyAndBrokenRecordsAreDropped) {
    struct Case {
        const char* name;
        const char* text;
        size_t scheduled;
        const char* logged;
    };
    // In the last case the text id, the 30th of February and the bare 7 make the three broken
    // records. A "displayed" that is not a list loads as empty and is not counted among them.
    const Case cases[] = {
        {"not JSON", "{\"scheduled\": [", 0, "is not a JSON object"},
        {"an array", "[1, 2]", 0, "is not a JSON object"},
        {"bad records",
         R"({"scheduled": [{"id": 1, "body": "ok", "time": "2026-12-24 12:00:00"}, {"id": "x", "time": "2026-12-24 13:00:00"},
             {"id": 3, "time": "2026-02-30 12:00:00"}, 7], "displayed": "none"})",
         1, "3 broken records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(File()) << c.text;
        // A log per case, so a message from an earlier case cannot satisfy this one's check.
        Logger caseLog;
        auto center = std::make_unique<FileNotificationCenter>(File(), caseLog);
        EXPECT_EQ(center->Scheduled().size(), c.scheduled);
        EXPECT_TRUE(center->Displayed().empty());
        EXPECT_TRUE(caseLog.Contains(c.logged));
        // It goes on working, and writes a sound file again.
        EXPECT_GT(center->Schedule(At({2026, 12, 25, 12, 0, 0}, "again"), now), 0);
        // Reading back through a second centre proves that the damaged text was replaced: the
        // surviving records plus the new one.
        EXPECT_EQ(Open()->Scheduled().size(), c.scheduled + 1);
    }
    // A channel whose texts are not texts keeps its id (reading them once stopped the start).
    std::ofstream(File()) << R"({"channels": [{"id": "daily", "name": -3, "description": {}}]})";
    auto center = Open();
    ASSERT_EQ(center->Channels().size(), 1u);
    EXPECT_EQ(center->Channels()[0].id, "daily");
    EXPECT_EQ(center->Channels()[0].name, "");
}

}  // namespace
}  // namespace platform
