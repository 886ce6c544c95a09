#pragma once

#include "platform/core/Signal.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Selectable.h"

namespace platform {

// A clickable control: a click while interactable calls the onClick listeners.
class Button : public Selectable, public IPointerClickHandler {
    DECLARE_COMPONENT("UI.Button")
public:
    Signal<> onClick;

    void OnPointerClick(PointerEventData& event) override;
};

}  // namespace platform
