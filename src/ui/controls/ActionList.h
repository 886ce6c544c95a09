#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace brondel {

// An action with an identity (the shared function object), so a listener added earlier
// can be removed again.
using UIAction = std::shared_ptr<const std::function<void()>>;

inline UIAction MakeAction(std::function<void()> fn) { return std::make_shared<const std::function<void()>>(std::move(fn)); }

// The listeners of one control event, raised in the order they were added.
class ActionList {
public:
    void AddListener(UIAction action) {
        if (action) m_listeners.push_back(std::move(action));
    }
    void RemoveListener(const UIAction& action) { std::erase(m_listeners, action); }
    void RemoveAllListeners() { m_listeners.clear(); }
    size_t Count() const { return m_listeners.size(); }
    // Listeners added or removed by a listener take effect on the next raise.
    void Invoke() const {
        const auto listeners = m_listeners;
        for (const auto& listener : listeners) (*listener)();
    }

private:
    std::vector<UIAction> m_listeners;
};

}  // namespace brondel
