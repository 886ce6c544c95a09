#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/EventID.h"
#include "platform/core/Component.h"
#include "platform/core/Subscription.h"

namespace brondel {

// A callback of one untyped argument. Its identity is the shared function object, so the
// same callback can be registered twice and removed again.
using EventCallback = std::shared_ptr<const std::function<void(const std::any&)>>;

inline EventCallback MakeEventCallback(std::function<void(const std::any&)> fn) {
    return std::make_shared<const std::function<void(const std::any&)>>(std::move(fn));
}

// The scene's synchronous event bus. Main thread only, no lock; it dies with its scene.
class EventDispatcher : public platform::Component {
    DECLARE_COMPONENT("Brondel.EventDispatcher")
public:
    static EventDispatcher& Instance();
    static bool HasInstance();

    void RegisterListener(EventID id, EventCallback callback);
    // Adds `fn` for `id` while the returned Subscription lives, so a listener leaves with
    // whoever keeps it instead of staying until the scene ends.
    platform::Subscription Subscribe(EventID id, std::function<void(const std::any&)> fn);
    void PostEvent(EventID id, const std::any& param = {});
    void RemoveListener(EventID id, const EventCallback& callback);
    void ClearAllListener();
    bool HasEntry(EventID id) const { return _listeners.contains(id); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Slot {
        platform::Ref<EventDispatcher> instance;
    };
    static Slot& State();
    std::map<EventID, std::vector<EventCallback>> _listeners;
    // Expires with the bus, so a Subscription that outlives it does nothing.
    std::shared_ptr<const int> m_lifetime = std::make_shared<const int>(0);
};

}  // namespace brondel
