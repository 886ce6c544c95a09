#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/Calendar.h"

namespace platform {

class Engine;

// A group of notifications the user can tell apart in the system's settings.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;

    friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

// One notification: what it says, where it goes and when it is due (local time).
struct LocalNotification {
    int id = 0;  // given by the service when it is scheduled; never reused
    std::string title;
    std::string body;
    std::string channel;
    DateTime fireTime;
    std::string smallIcon;
    std::string largeIcon;

    friend bool operator==(const LocalNotification&, const LocalNotification&) = default;
};

// The device's local notification centre as a backend sees it. Called on the main thread.
//
// A backend must implement:
//   RegisterChannels: make the channels known (again: replaces them).
//   Schedule: keep the notification for delivery at its time; returns the id it gave, or
//     0 when it refused (a time already past, an unknown channel).
//   ScheduleAll (optional): Schedule for each, in order, as one change; a backend that
//     stores its state writes it once instead of once per notification.
//   Cancel / CancelAllScheduled: drop notifications not yet delivered.
//   CancelAllDisplayed: take delivered notifications off the screen.
//   Scheduled / Displayed: what is waiting and what is showing, oldest first.
//   OpenedFrom: the notification whose tap opened the app this time, if any.
//   DeliverDue: move everything due at `now` from waiting to showing and return it, so the
//     host can show it; a backend of a real phone does this by itself and returns nothing.
class NotificationCenter {
public:
    virtual ~NotificationCenter() = default;

    virtual void RegisterChannels(const std::vector<NotificationChannel>& channels) = 0;
    virtual int Schedule(const LocalNotification& notification, const DateTime& now) = 0;
    virtual std::vector<int> ScheduleAll(const std::vector<LocalNotification>& notifications, const DateTime& now) {
        std::vector<int> ids;
        ids.reserve(notifications.size());
        for (const LocalNotification& notification : notifications) ids.push_back(Schedule(notification, now));
        return ids;
    }
    virtual bool Cancel(int id) = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void CancelAllDisplayed() = 0;
    virtual std::vector<LocalNotification> Scheduled() const = 0;
    virtual std::vector<LocalNotification> Displayed() const = 0;
    virtual std::optional<LocalNotification> OpenedFrom() const = 0;
    virtual std::vector<LocalNotification> DeliverDue(const DateTime& now) = 0;
};

// The local notifications of one engine: the app's face of the backend the host installed,
// stamping "now" from the engine's calendar. Without a backend nothing is scheduled and
// nothing was opened from a notification; each refused call says so in the log once.
class LocalNotifications {
public:
    static LocalNotifications& Of(Engine& engine);

    // The backend is owned by the host and must outlive the engine; null removes it.
    void SetBackend(NotificationCenter* backend) { m_backend = backend; }
    NotificationCenter* backend() const { return m_backend; }

    void RegisterChannels(const std::vector<NotificationChannel>& channels);
    // The id given, or 0 when nothing was scheduled (no backend, a time not in the future).
    int Schedule(const LocalNotification& notification);
    // Schedule for each, as one change of the backend; the ids in the same order.
    std::vector<int> ScheduleAll(const std::vector<LocalNotification>& notifications);
    bool Cancel(int id);
    void CancelAllScheduled();
    void CancelAllDisplayed();
    std::vector<LocalNotification> Scheduled() const;
    bool WasOpenedFromNotification() const;
    std::optional<LocalNotification> OpenedFrom() const;

private:
    bool Ready(std::string_view what);

    Engine* m_engine = nullptr;
    NotificationCenter* m_backend = nullptr;
    bool m_warned = false;
};

}  // namespace platform
