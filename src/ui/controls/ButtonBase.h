#pragma once

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/EventData.h"
#include "ui/controls/ButtonType.h"

namespace brondel {

// The app's button: shrinks a little while pressed, plays the sound of its type on a
// click and, unless told otherwise, raises nothing without an internet connection.
class ButtonBase : public platform::Component,
                   public platform::IPointerDownHandler,
                   public platform::IPointerUpHandler,
                   public platform::IPointerClickHandler {
    DECLARE_COMPONENT("Brondel.ButtonBase")
public:
    float clickScale = 0.95f;
    ButtonType buttonType = ButtonType::Normal;
    bool IgnoreInternet = true;
    bool interactable = true;
    platform::Signal<> onClick;
    float ZoomOutTime = 0.1f;
    platform::Vector2 originScale{1, 1};
    bool pointerDown = false;

    void SetState(bool state) { interactable = state; }
    void SetColor(platform::Color color);
    // Makes `action` the button's only listener, for as long as the button lives: what a
    // screen that wires (or rewires) its button wants.
    void SetAction(std::function<void()> action);
    // Adds `action` beside the others while the returned Subscription lives.
    platform::Subscription AddListener(std::function<void()> action) { return onClick.AddListener(std::move(action)); }

    void OnPointerDown(platform::PointerEventData& event) override;
    void OnPointerUp(platform::PointerEventData& event) override;
    void OnPointerClick(platform::PointerEventData& event) override;

protected:
    void OnEnable() override;
    virtual void InvokeOnClick();
    virtual platform::Routine StartClick();
    void PlayClickSound();

private:
    bool m_originTaken = false;
    platform::RoutineHandle m_press;
};

}  // namespace brondel
