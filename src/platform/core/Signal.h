#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Subscription.h"

namespace platform {

// An engine event with typed arguments (a control's click or value change, a video
// player's prepare or end). A listener stays as long as the Subscription that adding it
// returned. Invoke runs the listeners present when it began, skipping any removed
// meanwhile, so a listener may add or remove listeners, or destroy the source, while it
// runs.
template <typename... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Subscription AddListener(Listener listener) {
        auto entry = std::make_shared<Entry>(Entry{std::move(listener)});
        m_state->entries.push_back(entry);
        std::weak_ptr<State> state = m_state;
        return Subscription(state, [state, entry] {
            if (auto s = state.lock()) s->Remove(entry.get());
        });
    }
    void RemoveAllListeners() {
        for (const auto& entry : m_state->entries) entry->removed = true;
        m_state->entries.clear();
    }
    size_t listenerCount() const { return m_state->entries.size(); }

    void Invoke(Args... args) const {
        // Keeps the list alive even if a listener destroys the object that holds it.
        std::shared_ptr<State> state = m_state;
        const std::vector<std::shared_ptr<Entry>> snapshot = state->entries;
        for (const auto& entry : snapshot)
            if (!entry->removed && entry->call) entry->call(args...);
    }

private:
    struct Entry {
        Listener call;
        bool removed = false;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        void Remove(Entry* entry) {
            entry->removed = true;
            std::erase_if(entries, [entry](const auto& e) { return e.get() == entry; });
        }
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace platform
