/*
 * Date arithmetic turns the fields into a chrono time point and back, so month lengths and leap
 * years come from the library. A DateTime carries no time zone, and its arithmetic knows no
 * daylight saving: a day is 86400 seconds. SystemCalendar fills the fields from the local clock,
 * while ClockCalendar adds elapsed seconds to a fixed start. ParseDateTime accepts only years 1970
 * to 9999.
 */
#include "platform/time/Calendar.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include <fmt/format.h>

namespace platform {

namespace {

namespace chr = std::chrono;

// A day past the end of its month counts on into the next one, as the standard's
// conversion of a date with a valid year and month does.
chr::sys_days DaysOf(int year, int month, int day) {
    // 2026-02-31 becomes February 1 plus 30 days, which is March 3.
    return chr::sys_days{chr::year{year} / chr::month{static_cast<unsigned>(month)} / chr::day{1}} + chr::days{day - 1};
}

}  // namespace

int DateTime::DayOfWeek() const { return static_cast<int>(chr::weekday{DaysOf(year, month, day)}.c_encoding()); }

int DateTime::DaysInMonth(int y, int m) {
    const chr::year_month_day_last last{chr::year{y} / chr::month{static_cast<unsigned>(m)} / chr::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

DateTime DateTime::AddSeconds(long long seconds) const {
    const chr::sys_seconds moment =
        DaysOf(year, month, day) + chr::hours{hour} + chr::minutes{minute} + chr::seconds{second} + chr::seconds{seconds};
    // floor goes to the earlier day, also for negative steps: one second before 2026-01-01
    // 00:00:00 gives 2025-12-31 with 86399 seconds left, so 23:59:59.
    const chr::sys_days date = chr::floor<chr::days>(moment);
    const chr::year_month_day ymd{date};
    const chr::hh_mm_ss time{moment - date};
    return DateTime{static_cast<int>(ymd.year()),
                    static_cast<int>(static_cast<unsigned>(ymd.month())),
                    static_cast<int>(static_cast<unsigned>(ymd.day())),
                    static_cast<int>(time.hours().count()),
                    static_cast<int>(time.minutes().count()),
                    static_cast<int>(time.seconds().count())};
}

// Widened before multiplying, as the product no longer fits an int from 24856 days on.
DateTime DateTime::AddDays(int days) const { return AddSeconds(static_cast<long long>(days) * 86400); }

std::string DateTime::GeneralText() const {
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", month, day, year, hour12, minute, second, hour < 12 ? "AM" : "PM");
}

DateTime SystemCalendar::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

DateTime ClockCalendar::Now() const {
    const double elapsed = m_seconds ? m_seconds() : 0.0;
    // Whole seconds only, 59.9 counting as 59; a negative clock reading stays at the start.
    return m_start.AddSeconds(static_cast<long long>(std::floor(std::max(0.0, elapsed))));
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    DateTime moment;
    char separator = ' ';
    int consumed = 0;
    const std::string copy(text);
    const int fields = std::sscanf(copy.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &moment.year, &moment.month, &moment.day, &separator,
                                   &moment.hour, &moment.minute, &moment.second, &consumed);
    // Three fields mean the text ended after the day, as %c would take any further character. The
    // first scan then never reached its %n, so a second one measures the length.
    if (fields == 3) {
        int dateOnly = 0;
        std::sscanf(copy.c_str(), "%*4d-%*2d-%*2d%n", &dateOnly);
        if (static_cast<size_t>(dateOnly) != copy.size()) return std::nullopt;
        moment.hour = moment.minute = moment.second = 0;
    } else if (fields != 7 || (separator != ' ' && separator != 'T') || static_cast<size_t>(consumed) != copy.size()) {
        return std::nullopt;
    }
    // The month is checked before DaysInMonth uses it. 2026-02-29 is refused, 2028-02-29 passes.
    if (moment.year < 1970 || moment.year > 9999 || moment.month < 1 || moment.month > 12 || moment.day < 1 ||
        moment.day > DateTime::DaysInMonth(moment.year, moment.month) || moment.hour < 0 || moment.hour > 23 || moment.minute < 0 ||
        moment.minute > 59 || moment.second < 0 || moment.second > 59)
        return std::nullopt;
    return moment;
}

std::string IsoText(const DateTime& moment) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", moment.year, moment.month, moment.day, moment.hour, moment.minute,
                       moment.second);
}

}  // namespace platform
