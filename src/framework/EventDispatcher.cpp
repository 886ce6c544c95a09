/*
 * Delivers events by id to the callbacks registered for it, in order of registration. One
 * dispatcher per engine sits in the engine's state and is created on first use; one placed in a
 * scene takes the slot if it is free and otherwise destroys itself. Subscribe adds a callback and
 * returns a handle that removes it again.
 */
#include "framework/EventDispatcher.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace brondel {

EventDispatcher::Slot& EventDispatcher::State() { return platform::Engine::Current()->State<Slot>(); }

EventDispatcher& EventDispatcher::Instance() {
    if (EventDispatcher* live = State().instance.Get()) return *live;
    platform::Engine& engine = *platform::Engine::Current();
    auto& created = engine.CreateObject("Singleton - EventDispatcher").AddComponent<EventDispatcher>();
    State().instance = created.SelfRef<EventDispatcher>();
    return created;
}

bool EventDispatcher::HasInstance() { return static_cast<bool>(State().instance); }

void EventDispatcher::Awake() {
    Slot& slot = State();
    if (slot.instance && slot.instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    slot.instance = SelfRef<EventDispatcher>();
}

void EventDispatcher::OnDestroy() {
    Slot& slot = State();
    // A surplus dispatcher going away must leave the slot to the one in use.
    if (slot.instance.Get() != this) return;
    ClearAllListener();
    slot.instance.Reset();
}

void EventDispatcher::RegisterListener(EventID id, EventCallback callback) { _listeners[id].push_back(std::move(callback)); }

platform::Subscription EventDispatcher::Subscribe(EventID id, std::function<void(const std::any&)> fn) {
    EventCallback callback = MakeEventCallback(std::move(fn));
    RegisterListener(id, callback);
    // The handle may outlast the dispatcher; the check of this reference then makes the removal do
    // nothing.
    platform::Ref<EventDispatcher> self = SelfRef<EventDispatcher>();
    return platform::Subscription(m_lifetime, [self, id, callback] {
        if (self) self->RemoveListener(id, callback);
    });
}

void EventDispatcher::PostEvent(EventID id, const std::any& param) {
    auto it = _listeners.find(id);
    if (it == _listeners.end()) return;
    // RemoveListener can leave an empty chain behind; its entry is dropped at the next post.
    if (it->second.empty()) {
        _listeners.erase(it);
        return;
    }
    // The chain as it stood when the post began; callbacks may subscribe more.
    const std::vector<EventCallback> chain = it->second;
    // Since the copy is walked, a callback removed during the post is still called this once.
    for (const EventCallback& callback : chain)
        if (callback && *callback) (*callback)(param);
}

void EventDispatcher::RemoveListener(EventID id, const EventCallback& callback) {
    auto it = _listeners.find(id);
    if (it == _listeners.end()) return;
    auto& chain = it->second;
    auto last = std::find(chain.rbegin(), chain.rend(), callback);
    // Removes only the latest registration. In the chain A, B, A the reverse search stops at the
    // last A; the base of a reverse iterator lies one past its element, hence the next, and A, B
    // remain.
    if (last != chain.rend()) chain.erase(std::next(last).base());
}

void EventDispatcher::ClearAllListener() { _listeners.clear(); }

}  // namespace brondel
