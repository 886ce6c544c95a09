#pragma once

#include <optional>
#include <vector>

#include "platform/services/LocalNotifications.h"

namespace platform {

// A notification centre kept in memory: the test backend, and the state the desktop
// backend keeps in its file. It refuses a time that is not after `now`, delivers on
// DeliverDue, and is told by the test (or the host) which notification opened the app.
class MemoryNotificationCenter : public NotificationCenter {
public:
    void RegisterChannels(const std::vector<NotificationChannel>& channels) override;
    int Schedule(const LocalNotification& notification, const DateTime& now) override;
    std::vector<int> ScheduleAll(const std::vector<LocalNotification>& notifications, const DateTime& now) override;
    bool Cancel(int id) override;
    void CancelAllScheduled() override;
    void CancelAllDisplayed() override;
    std::vector<LocalNotification> Scheduled() const override { return m_scheduled; }
    std::vector<LocalNotification> Displayed() const override { return m_displayed; }
    std::optional<LocalNotification> OpenedFrom() const override { return m_openedFrom; }
    std::vector<LocalNotification> DeliverDue(const DateTime& now) override;

    const std::vector<NotificationChannel>& Channels() const { return m_channels; }
    // How many times every scheduled notification was cancelled at once.
    int cancelAllCount() const { return m_cancelAllCount; }
    // The app is opened by a tap on the showing notification `id`; false when
    // there is none such, and then the app starts as usual.
    bool OpenFrom(int id);

protected:
    // Every change of state ends here; the file backend writes itself out.
    virtual void Changed() {}

    std::vector<NotificationChannel> m_channels;
    std::vector<LocalNotification> m_scheduled;  // in time order
    std::vector<LocalNotification> m_displayed;
    std::optional<LocalNotification> m_openedFrom;
    // Ids run 1 .. INT_MAX and then start at 1 again, skipping any still in use.
    int m_nextId = 1;
    int m_cancelAllCount = 0;

private:
    int Insert(const LocalNotification& notification, const DateTime& now);
    int TakeId();
};

}  // namespace platform
