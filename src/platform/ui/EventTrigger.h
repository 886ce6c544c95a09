#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/EventData.h"

namespace platform {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

// Pointer callbacks added at run time. The event system treats a trigger as a handler
// only of the event types it has entries for, so a trigger with only a down entry on a
// list row still lets the list scroll and its button click.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
    DECLARE_COMPONENT("UI.EventTrigger")
public:
    using Callback = std::function<void(PointerEventData&)>;
    struct Entry {
        EventTriggerType eventID;
        std::vector<Callback> callback;
    };

    // Appends to the entry of that type, made on first use.
    void AddListener(EventTriggerType type, Callback callback);
    void RemoveAllListeners(EventTriggerType type);
    bool Handles(EventTriggerType type) const;
    const std::vector<Entry>& triggers() const { return m_triggers; }

    void OnPointerDown(PointerEventData& event) override { Run(EventTriggerType::PointerDown, event); }
    void OnPointerUp(PointerEventData& event) override { Run(EventTriggerType::PointerUp, event); }
    void OnPointerClick(PointerEventData& event) override { Run(EventTriggerType::PointerClick, event); }
    void OnBeginDrag(PointerEventData& event) override { Run(EventTriggerType::BeginDrag, event); }
    void OnDrag(PointerEventData& event) override { Run(EventTriggerType::Drag, event); }
    void OnEndDrag(PointerEventData& event) override { Run(EventTriggerType::EndDrag, event); }

private:
    void Run(EventTriggerType type, PointerEventData& event);

    std::vector<Entry> m_triggers;
};

}  // namespace platform
