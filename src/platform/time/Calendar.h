#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct DateTime {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    // 0 = Sunday .. 6 = Saturday.
    int DayOfWeek() const;
    static int DaysInMonth(int year, int month);
    DateTime AddDays(int days) const;
    DateTime AddSeconds(long long seconds) const;
    // The device's general date-time text, e.g. "12/23/2026 11:29:35 AM".
    std::string GeneralText() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
    // Fields run from the largest unit to the smallest, so this order is the time order.
    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

// Source of the local date and time for the app (record creation, reminders, the
// my-videos line). Tests set it; nothing else in the app reads the system clock.
class Calendar {
public:
    virtual ~Calendar() = default;
    virtual DateTime Now() const = 0;
};

class SystemCalendar final : public Calendar {
public:
    DateTime Now() const override;
};

// Starts at a given date and moves on with a clock (seconds since some start), so a run on
// the virtual clock sees its date advance with it: notifications fall due, days change.
class ClockCalendar final : public Calendar {
public:
    ClockCalendar(DateTime start, std::function<double()> seconds) : m_start(start), m_seconds(std::move(seconds)) {}
    DateTime Now() const override;

private:
    DateTime m_start;
    std::function<double()> m_seconds;
};

// "YYYY-MM-DD HH:MM:SS" (or "YYYY-MM-DDTHH:MM:SS", or a date alone at midnight); nothing
// when the text is not a real date and time.
std::optional<DateTime> ParseDateTime(std::string_view text);
// "YYYY-MM-DD HH:MM:SS".
std::string IsoText(const DateTime& moment);

class FixedCalendar final : public Calendar {
public:
    explicit FixedCalendar(DateTime now = {2026, 1, 15, 10, 30, 0}) : m_now(now) {}
    DateTime Now() const override { return m_now; }
    void Set(DateTime now) { m_now = now; }

private:
    DateTime m_now;
};

}  // namespace platform
