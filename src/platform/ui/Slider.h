#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Selectable.h"

namespace platform {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between min and max. Pressing or dragging along its rect (or `trackRect`, if
// set) moves the value to the pointer; the end of a drag is reported, so a scrub bar can
// resume playing on release. The fill and handle rects, if set, follow the value.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler, public IEndDragHandler {
    DECLARE_COMPONENT("UI.Slider")
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> trackRect;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Signal<float> onValueChanged;
    Signal<> onEndDrag;

    float value() const { return m_value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(Vector2 screenPosition);
    void UpdateVisuals();

    float m_value = 0.0f;
    bool m_pressed = false;
};

}  // namespace platform
