#pragma once

#include "platform/ui/EventData.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

// A clickable control: a click while interactable calls the onClick listeners.
class Button : public Selectable, public IPointerClickHandler {
    DECLARE_COMPONENT("UI.Button")
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& event) override;
};

}  // namespace platform
