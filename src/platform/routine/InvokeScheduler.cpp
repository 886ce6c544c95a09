/*
 * Delayed calls sit in one list, and Run makes those whose time has come. Cancelling only marks an
 * entry, so calls may add or cancel others while Run walks the list; marked entries are erased
 * when the outermost Run ends.
 */
#include "platform/routine/InvokeScheduler.h"

#include <algorithm>

namespace platform {

// Keys need not be unique: adding the same key again makes a second entry, and Cancel marks them
// all.
void InvokeScheduler::Add(std::shared_ptr<Anchor> owner, std::string key, std::function<void()> call, double delay, double period) {
    auto entry = std::make_unique<Entry>();
    entry->owner = std::move(owner);
    entry->key = std::move(key);
    entry->call = std::move(call);
    entry->due = m_time.time + std::max(0.0, delay);
    entry->period = std::max(0.0, period);
    m_entries.push_back(std::move(entry));
}

void InvokeScheduler::Cancel(ObjectId owner, std::string_view key) {
    for (auto& entry : m_entries)
        if (entry->owner->id == owner && entry->key == key) entry->cancelled = true;
}

void InvokeScheduler::CancelAll(ObjectId owner) {
    for (auto& entry : m_entries)
        if (entry->owner->id == owner) entry->cancelled = true;
}

bool InvokeScheduler::IsPending(ObjectId owner, std::string_view key) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& entry) {
        return !entry->cancelled && entry->owner->alive && entry->owner->id == owner && entry->key == key;
    });
}

void InvokeScheduler::Run() {
    ++m_iterating;
    // Calls added during this pass wait for the next Run, even with no delay.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        // The reference survives growth of the list, because entries are held by pointer.
        Entry& entry = *m_entries[i];
        if (entry.cancelled) continue;
        if (!entry.owner->alive) {
            entry.cancelled = true;
            continue;
        }
        // A repeating call catches up when a frame spans several periods.
        while (!entry.cancelled && entry.owner->alive && m_time.time + kTimeEpsilon >= entry.due) {
            // The entry is updated before its call runs, so a one-time call no longer counts as
            // pending inside itself. With period 1, due at 1 and time 3.5, the call runs three
            // times and is next due at 4.
            if (entry.period <= 0.0) entry.cancelled = true;
            else entry.due += entry.period;
            auto call = entry.call;
            call();
        }
    }
    --m_iterating;
    if (m_iterating == 0) std::erase_if(m_entries, [](const std::unique_ptr<Entry>& entry) { return entry->cancelled; });
}

}  // namespace platform
