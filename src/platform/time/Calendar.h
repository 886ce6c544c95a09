#pragma once

#include <string>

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

class FixedCalendar final : public Calendar {
public:
    explicit FixedCalendar(DateTime now = {2026, 1, 15, 10, 30, 0}) : m_now(now) {}
    DateTime Now() const override { return m_now; }
    void Set(DateTime now) { m_now = now; }

private:
    DateTime m_now;
};

}  // namespace platform
