#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventData.h"
#include "platform/ui/RectTransform.h"

namespace brondel {

// Drags `target` along with the pointer. The UI is a screen overlay, so the camera's
// screen-to-world step is the identity.
class DownButton : public platform::Component, public platform::IDragHandler {
    DECLARE_COMPONENT("Brondel.DownButton")
public:
    platform::Ref<platform::RectTransform> target;

    void OnDrag(platform::PointerEventData& event) override {
        if (target) target->SetPosition(event.position);
    }
};

}  // namespace brondel
