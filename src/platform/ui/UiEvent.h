#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// A control's event (click, value changed). Listeners are removed by the token that
// adding them returned; Invoke calls a copy of the list, so a listener may add or remove
// listeners, or destroy the control, while it runs.
template <typename... Args>
class UiEvent {
public:
    using Token = uint64_t;

    Token AddListener(std::function<void(Args...)> listener) {
        const Token token = m_nextToken++;
        m_listeners.push_back({token, std::move(listener)});
        return token;
    }
    bool RemoveListener(Token token) {
        return std::erase_if(m_listeners, [token](const Entry& e) { return e.token == token; }) > 0;
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    size_t listenerCount() const { return m_listeners.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> copy = m_listeners;
        for (const Entry& entry : copy)
            if (entry.call) entry.call(args...);
    }

private:
    struct Entry {
        Token token;
        std::function<void(Args...)> call;
    };
    std::vector<Entry> m_listeners;
    Token m_nextToken = 1;
};

}  // namespace platform
