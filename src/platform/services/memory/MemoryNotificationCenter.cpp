/*
 * Holds scheduled and displayed notifications as two lists and moves entries from the first to the
 * second as they fall due. Insert keeps the scheduled list in time order, which lets DeliverDue
 * look at the front alone. A call that alters the lists ends in Changed, so an override sees the
 * finished state.
 */
#include "platform/services/memory/MemoryNotificationCenter.h"

#include <algorithm>
#include <limits>

namespace platform {

void MemoryNotificationCenter::RegisterChannels(const std::vector<NotificationChannel>& channels) {
    m_channels = channels;
    Changed();
}

int MemoryNotificationCenter::Schedule(const LocalNotification& notification, const DateTime& now) {
    const int id = Insert(notification, now);
    if (id != 0) Changed();
    return id;
}

// The result lines up with the input, with 0 for a refused entry. Changed runs once for the batch,
// so a backend that saves there writes once rather than per item.
std::vector<int> MemoryNotificationCenter::ScheduleAll(const std::vector<LocalNotification>& notifications, const DateTime& now) {
    std::vector<int> ids;
    ids.reserve(notifications.size());
    for (const LocalNotification& notification : notifications) ids.push_back(Insert(notification, now));
    if (std::any_of(ids.begin(), ids.end(), [](int id) { return id != 0; })) Changed();
    return ids;
}

int MemoryNotificationCenter::Insert(const LocalNotification& notification, const DateTime& now) {
    // A phone shows a past time at once; the app never means that, so it is refused.
    if (!(now < notification.fireTime)) return 0;
    LocalNotification kept = notification;
    kept.id = TakeId();
    // The new entry goes after those with the same time, so equal times are delivered in the order
    // they were scheduled.
    const auto at = std::upper_bound(m_scheduled.begin(), m_scheduled.end(), kept,
                                     [](const LocalNotification& a, const LocalNotification& b) { return a.fireTime < b.fireTime; });
    m_scheduled.insert(at, kept);
    return kept.id;
}

// With m_nextId at 3 and ids 3 and 4 in use, this returns 5 and leaves 6. Displayed ids count as
// in use because OpenFrom finds a notification by its id.
int MemoryNotificationCenter::TakeId() {
    const auto inUse = [this](int id) {
        const auto same = [id](const LocalNotification& n) { return n.id == id; };
        return std::any_of(m_scheduled.begin(), m_scheduled.end(), same) || std::any_of(m_displayed.begin(), m_displayed.end(), same);
    };
    for (;;) {
        const int id = m_nextId > 0 ? m_nextId : 1;
        m_nextId = id == std::numeric_limits<int>::max() ? 1 : id + 1;
        if (!inUse(id)) return id;
    }
}

bool MemoryNotificationCenter::Cancel(int id) {
    const auto removed = std::erase_if(m_scheduled, [id](const LocalNotification& n) { return n.id == id; });
    if (removed == 0) return false;
    Changed();
    return true;
}

void MemoryNotificationCenter::CancelAllScheduled() {
    ++m_cancelAllCount;
    m_scheduled.clear();
    Changed();
}

void MemoryNotificationCenter::CancelAllDisplayed() {
    m_displayed.clear();
    Changed();
}

std::vector<LocalNotification> MemoryNotificationCenter::DeliverDue(const DateTime& now) {
    std::vector<LocalNotification> due;
    while (!m_scheduled.empty() && m_scheduled.front().fireTime <= now) {
        due.push_back(m_scheduled.front());
        m_scheduled.erase(m_scheduled.begin());
    }
    // An idle call returns before Changed, so polling this every frame does not save every frame.
    if (due.empty()) return due;
    m_displayed.insert(m_displayed.end(), due.begin(), due.end());
    Changed();
    return due;
}

bool MemoryNotificationCenter::OpenFrom(int id) {
    const auto shown = std::find_if(m_displayed.begin(), m_displayed.end(), [id](const LocalNotification& n) { return n.id == id; });
    if (shown == m_displayed.end()) return false;
    // Copied before the erase, which invalidates the iterator. An unknown id leaves m_openedFrom
    // as it was.
    m_openedFrom = *shown;
    // The tapped notification leaves the shade, as on a phone.
    m_displayed.erase(shown);
    Changed();
    return true;
}

}  // namespace platform
