#include "platform/time/Calendar.h"

#include <chrono>
#include <ctime>

#include <fmt/format.h>

namespace platform {

namespace {

namespace chr = std::chrono;

// A day past the end of its month counts on into the next one, as the standard's
// conversion of a date with a valid year and month does.
chr::sys_days DaysOf(int year, int month, int day) {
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

DateTime DateTime::AddDays(int days) const { return AddSeconds(static_cast<long long>(days) * 86400); }

std::string DateTime::GeneralText() const {
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", month, day, year, hour12, minute, second, hour < 12 ? "AM" : "PM");
}

DateTime SystemCalendar::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace platform
