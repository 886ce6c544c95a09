#pragma once

#include <any>
#include <functional>

#include "framework/EventDispatcher.h"

namespace brondel {

// Shorthand for components: the callback stays while the returned Subscription lives (keep
// it in a member of the listener) and is skipped once its component is destroyed.
inline platform::Subscription RegisterListener(platform::Component& listener, EventID id, std::function<void(const std::any&)> fn) {
    platform::Ref<platform::Component> owner = listener.SelfRef();
    return EventDispatcher::Instance().Subscribe(id, [owner, fn = std::move(fn)](const std::any& param) {
        if (owner) fn(param);
    });
}

inline void PostEvent(platform::Component&, EventID id, const std::any& param) { EventDispatcher::Instance().PostEvent(id, param); }

inline void PostEvent(platform::Component&, EventID id) { EventDispatcher::Instance().PostEvent(id, {}); }

}  // namespace brondel
