/*
 * Pins down the calendar arithmetic with dates whose results can be checked by hand. The cases sit
 * where carrying goes wrong most easily: ends of months and years, leap days, midnight and times
 * before 1970. Time zones play no part, as dates are plain fields.
 */
#include <gtest/gtest.h>

#include "platform/time/Calendar.h"

namespace platform {
namespace {

TEST(CalendarTest, AddingTimeCrossesDaysMonthsYearsAndLeapDays) {
    struct Case {
        const char* name;
        DateTime from;
        long long seconds;
        DateTime expected;
    };
    // A century year is a leap year only when 400 divides it, hence 2000 but not 2100. The last
    // case adds nothing to 31 February: with 28 days in that month, the 3 left over give 3 March.
    const Case cases[] = {
        {"leap day of a leap year", {2024, 2, 28, 12, 0, 0}, 86400, {2024, 2, 29, 12, 0, 0}},
        {"no leap day in a century year", {2100, 2, 28, 12, 0, 0}, 86400, {2100, 3, 1, 12, 0, 0}},
        {"leap day in a fourth century", {2000, 2, 28, 0, 0, 0}, 86400, {2000, 2, 29, 0, 0, 0}},
        {"over the new year", {2026, 12, 31, 23, 59, 59}, 1, {2027, 1, 1, 0, 0, 0}},
        {"back over midnight", {2026, 3, 1, 0, 0, 10}, -11, {2026, 2, 28, 23, 59, 59}},
        {"back over the epoch", {1970, 1, 1, 0, 0, 0}, -1, {1969, 12, 31, 23, 59, 59}},
        {"a month of 30 days ahead", {2026, 4, 30, 8, 15, 0}, 30LL * 86400, {2026, 5, 30, 8, 15, 0}},
        {"a day past the month counts on", {2026, 2, 31, 0, 0, 0}, 0, {2026, 3, 3, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.from.AddSeconds(c.seconds), c.expected);
    }
    // From 31 January one day leads to 1 February and 28 more to 1 March.
    EXPECT_EQ((DateTime{2026, 1, 31, 9, 0, 0}.AddDays(29)), (DateTime{2026, 3, 1, 9, 0, 0}));
    EXPECT_EQ((DateTime{2026, 3, 1, 9, 0, 0}.AddDays(-365)), (DateTime{2025, 3, 1, 9, 0, 0}));
}

TEST(CalendarTest, WeekdaysMonthLengthsAndGeneralText) {
    EXPECT_EQ((DateTime{1970, 1, 1}.DayOfWeek()), 4);  // a Thursday
    EXPECT_EQ((DateTime{2000, 1, 1}.DayOfWeek()), 6);
    // Sunday is 0 and Saturday 6. The last check lies before 1970, where the day count is negative
    // and must still give a number from 0 to 6.
    EXPECT_EQ((DateTime{2026, 12, 27}.DayOfWeek()), 0);
    EXPECT_EQ((DateTime{1969, 12, 31}.DayOfWeek()), 3);

    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 12), 31);

    EXPECT_EQ((DateTime{2026, 12, 23, 11, 29, 35}.GeneralText()), "12/23/2026 11:29:35 AM");
    // Hour 0 is written as 12 AM and hour 12 as 12 PM. Month and day have no leading zero, while
    // minutes and seconds do.
    EXPECT_EQ((DateTime{2026, 1, 5, 0, 7, 0}.GeneralText()), "1/5/2026 12:07:00 AM");
    EXPECT_EQ((DateTime{2026, 1, 5, 12, 0, 9}.GeneralText()), "1/5/2026 12:00:09 PM");
}

}  // namespace
}  // namespace platform
