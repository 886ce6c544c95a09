#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace platform {

// Actions posted from any thread, run on the main thread by whoever drains the queue
// once per frame. The lock is not held while an action runs, so actions may post more.
class MainThreadQueue {
public:
    void Post(std::function<void()> action) {
        std::lock_guard lock(m_mutex);
        m_actions.push_back(std::move(action));
    }

    // Runs everything queued, including what the actions queue while draining.
    size_t Drain() {
        size_t ran = 0;
        for (;;) {
            std::function<void()> action;
            {
                std::lock_guard lock(m_mutex);
                if (m_actions.empty()) return ran;
                action = std::move(m_actions.front());
                m_actions.pop_front();
            }
            if (action) action();
            ++ran;
        }
    }

    size_t Pending() const {
        std::lock_guard lock(m_mutex);
        return m_actions.size();
    }

private:
    mutable std::mutex m_mutex;
    std::deque<std::function<void()>> m_actions;
};

}  // namespace platform
