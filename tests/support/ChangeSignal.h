#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace testing_support {

// Lets a test wait for a worker thread: the worker side calls Notify after each change
// the test may wait for, and Wait re-checks its condition after every one. The deadline
// is a watchdog only, so a hang fails instead of blocking the suite; a passing test never
// waits for it. NOTE: every change a condition reads must be followed by a Notify, or
// the wait sleeps to the deadline.
class ChangeSignal {
public:
    static constexpr std::chrono::seconds kDeadline{60};

    void Notify() {
        {
            std::lock_guard lock(m_mutex);
            ++m_changes;
        }
        m_changed.notify_all();
    }

    template <typename Predicate>
    bool Wait(Predicate done, std::chrono::seconds limit = kDeadline) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_until(lock, std::chrono::steady_clock::now() + limit, [&] { return done(); });
    }

    // Waits for a change after the ones counted in `seen` and counts it in; false when
    // the deadline passed first.
    bool WaitPast(unsigned long& seen, std::chrono::seconds limit = kDeadline) {
        std::unique_lock lock(m_mutex);
        const bool changed = m_changed.wait_until(lock, std::chrono::steady_clock::now() + limit, [&] { return m_changes != seen; });
        seen = m_changes;
        return changed;
    }
    unsigned long Changes() {
        std::lock_guard lock(m_mutex);
        return m_changes;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    unsigned long m_changes = 0;
};

// The signal that test workers (web clients, loopback servers) notify.
inline ChangeSignal& WorkerChanges() {
    static ChangeSignal signal;
    return signal;
}

}  // namespace testing_support
