#pragma once

#include "platform/core/Component.h"
#include "platform/ui/EventData.h"
#include "platform/gfx/Geometry.h"
#include "ui/controls/ButtonType.h"
#include "ui/controls/ActionList.h"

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
    ActionList onClick;
    float ZoomOutTime = 0.1f;
    platform::Vector2 originScale{1, 1};
    bool pointerDown = false;

    void SetState(bool state) { interactable = state; }
    void SetColor(platform::Color color);
    // With `resetAll` every listener goes first, otherwise only an earlier copy of `action`.
    void AddListener(const UIAction& action, bool resetAll);
    void AddEvent(const UIAction& action) { onClick.AddListener(action); }
    void RemoveEvent(const UIAction& action) { onClick.RemoveListener(action); }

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
