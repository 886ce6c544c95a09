/*
 * Passes scheduling, cancelling and queries on to m_backend and keeps no notifications of its own.
 * Calls that change something go through Ready first, which turns them into no-ops while no
 * backend is set; the queries test the pointer themselves and answer empty. Of supplies the engine
 * from which the log and the clock are taken.
 */
#include "platform/services/LocalNotifications.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

LocalNotifications& LocalNotifications::Of(Engine& engine) {
    LocalNotifications& notifications = engine.State<LocalNotifications>();
    notifications.m_engine = &engine;
    return notifications;
}

// m_warned is shared by all callers, so only the first refused call is logged, with its own
// `what`; later ones are dropped silently.
bool LocalNotifications::Ready(std::string_view what) {
    if (m_backend) return true;
    if (!m_warned && m_engine) m_engine->Log().Warning("Notifications: no notification service; {} skipped", what);
    m_warned = true;
    return false;
}

void LocalNotifications::RegisterChannels(const std::vector<NotificationChannel>& channels) {
    if (Ready("registering channels")) m_backend->RegisterChannels(channels);
}

int LocalNotifications::Schedule(const LocalNotification& notification) {
    if (!Ready("scheduling")) return 0;
    // Without a calendar the backend receives a default DateTime as the present.
    const DateTime now = m_engine && m_engine->services().calendar ? m_engine->services().calendar->Now() : DateTime{};
    const int id = m_backend->Schedule(notification, now);
    if (id == 0 && m_engine)
        m_engine->Log().Warning("Notifications: '{}' at {} was not scheduled (now is {})", notification.body,
                                IsoText(notification.fireTime), IsoText(now));
    return id;
}

std::vector<int> LocalNotifications::ScheduleAll(const std::vector<LocalNotification>& notifications) {
    // The empty list is tested first, so it neither reaches the backend nor uses up the single
    // warning.
    if (notifications.empty() || !Ready("scheduling")) return std::vector<int>(notifications.size(), 0);
    const DateTime now = m_engine && m_engine->services().calendar ? m_engine->services().calendar->Now() : DateTime{};
    std::vector<int> ids = m_backend->ScheduleAll(notifications, now);
    // Guarantees one id per notification whatever the backend returned: two ids for three
    // notifications become three, the last being 0 and logged below as not scheduled.
    ids.resize(notifications.size(), 0);
    for (size_t i = 0; i < notifications.size(); ++i)
        if (ids[i] == 0 && m_engine)
            m_engine->Log().Warning("Notifications: '{}' at {} was not scheduled (now is {})", notifications[i].body,
                                    IsoText(notifications[i].fireTime), IsoText(now));
    return ids;
}

bool LocalNotifications::Cancel(int id) { return Ready("cancelling") && m_backend->Cancel(id); }

void LocalNotifications::CancelAllScheduled() {
    if (Ready("cancelling")) m_backend->CancelAllScheduled();
}

void LocalNotifications::CancelAllDisplayed() {
    if (Ready("clearing")) m_backend->CancelAllDisplayed();
}

// Skips Ready, so asking without a backend logs nothing and leaves the warning for a call that is
// really refused.
std::vector<LocalNotification> LocalNotifications::Scheduled() const {
    return m_backend ? m_backend->Scheduled() : std::vector<LocalNotification>{};
}

bool LocalNotifications::WasOpenedFromNotification() const { return OpenedFrom().has_value(); }

std::optional<LocalNotification> LocalNotifications::OpenedFrom() const { return m_backend ? m_backend->OpenedFrom() : std::nullopt; }

}  // namespace platform
