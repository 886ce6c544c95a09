#pragma once

#include <any>
#include <functional>

#include "framework/EventDispatcher.h"

namespace brondel {

// Shorthand for components. A callback registered through here is skipped once its
// component is destroyed, since subscriptions outlive their listeners until the scene ends.
inline EventCallback RegisterListener(platform::Component& listener, EventID id, std::function<void(const std::any&)> fn) {
    platform::Ref<platform::Component> owner = listener.SelfRef();
    EventCallback callback = MakeEventCallback([owner, fn = std::move(fn)](const std::any& param) {
        if (owner) fn(param);
    });
    EventDispatcher::Instance().RegisterListener(id, callback);
    return callback;
}

inline void PostEvent(platform::Component&, EventID id, const std::any& param) { EventDispatcher::Instance().PostEvent(id, param); }

inline void PostEvent(platform::Component&, EventID id) { EventDispatcher::Instance().PostEvent(id, {}); }

inline void RemoveListener(platform::Component&, EventID id, const EventCallback& callback) {
    EventDispatcher::Instance().RemoveListener(id, callback);
}

}  // namespace brondel
