#pragma once

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/ui/EventData.h"

namespace brondel {

// Separate press, click and release events; the click is raised once until the button
// is enabled again or its state is reset. No sound and no scaling.
class HoldButton : public platform::Component,
                   public platform::IPointerDownHandler,
                   public platform::IPointerUpHandler,
                   public platform::IPointerClickHandler {
    DECLARE_COMPONENT("Brondel.HoldButton")
public:
    bool interactable = true;
    platform::Signal<> onClick;
    platform::Signal<> onHold;
    platform::Signal<> onRelease;
    bool invoked = false;
    bool pointerDown = false;

    void SetState(bool state);
    void ResetInvokeState() { invoked = false; }
    // Makes `action` the only click listener, for as long as the button lives.
    void SetAction(std::function<void()> action);

    void OnPointerDown(platform::PointerEventData& event) override;
    void OnPointerUp(platform::PointerEventData& event) override;
    void OnPointerClick(platform::PointerEventData& event) override;

protected:
    void OnEnable() override;
    virtual void InvokeOnClick() { onClick.Invoke(); }
    virtual void InvokeOnHold() { onHold.Invoke(); }
    virtual void InvokeOnRelease() { onRelease.Invoke(); }
};

}  // namespace brondel
