#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace platform {

// What adding a listener, a frame hook or a frame update returns: the listener stays in
// place as long as the Subscription lives, and is removed when it is destroyed, reset or
// assigned over. Keep it in a member of whoever the listener calls into, so the two die
// together. The source may go first; the Subscription then does nothing.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    // `source` is any weak handle that expires with the source; `cancel` removes the
    // listener and runs at most once, only while the source lives.
    Subscription(std::weak_ptr<const void> source, std::function<void()> cancel)
        : m_source(std::move(source)), m_cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : m_source(std::move(other.m_source)), m_cancel(std::exchange(other.m_cancel, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            m_source = std::move(other.m_source);
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    // Removes the listener now.
    void Cancel() {
        std::function<void()> cancel = std::exchange(m_cancel, {});
        if (cancel && !m_source.expired()) cancel();
        m_source.reset();
    }
    // Leaves the listener in place for the whole life of its source: for a listener that
    // only touches things living at least as long as the source.
    void Detach() {
        m_cancel = {};
        m_source.reset();
    }
    // Still listening: neither cancelled nor detached, and the source is alive.
    bool Active() const { return m_cancel && !m_source.expired(); }
    explicit operator bool() const { return Active(); }

private:
    std::weak_ptr<const void> m_source;
    std::function<void()> m_cancel;
};

}  // namespace platform
