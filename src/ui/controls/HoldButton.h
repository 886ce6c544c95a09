#pragma once

#include "platform/core/Component.h"
#include "platform/ui/EventData.h"
#include "ui/controls/ActionList.h"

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
    ActionList onClick;
    ActionList onHold;
    ActionList onRelease;
    bool invoked = false;
    bool pointerDown = false;

    void SetState(bool state);
    void ResetInvokeState() { invoked = false; }
    void AddListener(const UIAction& action, bool resetAll);
    void AddHoldEvent(const UIAction& action) { onHold.AddListener(action); }
    void AddReleaseEvent(const UIAction& action) { onRelease.AddListener(action); }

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
