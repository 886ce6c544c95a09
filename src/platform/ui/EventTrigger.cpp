/*
 * Keeps callbacks grouped in one entry per event type and runs those of the arriving type in the
 * order they were added.
 */
#include "platform/ui/EventTrigger.h"

#include <algorithm>

namespace platform {

void EventTrigger::AddListener(EventTriggerType type, Callback callback) {
    auto entry = std::find_if(m_triggers.begin(), m_triggers.end(), [type](const Entry& e) { return e.eventID == type; });
    if (entry == m_triggers.end()) entry = m_triggers.insert(m_triggers.end(), Entry{type, {}});
    entry->callback.push_back(std::move(callback));
}

void EventTrigger::RemoveAllListeners(EventTriggerType type) {
    // Dropping the whole entry makes Handles answer false for this type again.
    std::erase_if(m_triggers, [type](const Entry& e) { return e.eventID == type; });
}

bool EventTrigger::Handles(EventTriggerType type) const {
    return std::any_of(m_triggers.begin(), m_triggers.end(), [type](const Entry& e) { return e.eventID == type && !e.callback.empty(); });
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& event) {
    // A copy: a callback may add or remove entries, or destroy this object.
    std::vector<Callback> calls;
    for (const Entry& e : m_triggers)
        if (e.eventID == type) calls.insert(calls.end(), e.callback.begin(), e.callback.end());
    // A callback removed during the run is still called this time. Empty ones are skipped, as
    // calling them would throw.
    for (Callback& call : calls)
        if (call) call(event);
}

}  // namespace platform
