/*
 * Turns pointer positions into a value between two limits and shows that value through the anchors
 * of the fill and handle rects. Pointer input and both setters end in Set(), which clamps, stores,
 * updates the visuals and then notifies.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace platform {

float Slider::Clamp(float value) const {
    // std::clamp needs its limits in order, while minValue may be the larger one.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) return;
    value = Clamp(value);
    // After clamping, so pushing further against a limit notifies nobody.
    if (value == m_value) return;
    m_value = value;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_value);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Swapped limits work too: from 10 to 0, the value 7.5
    // gives -2.5 / -10 = 0.25.
    return maxValue != minValue ? std::clamp((m_value - minValue) / (maxValue - minValue), 0.0f, 1.0f) : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * normalized); }

void Slider::OnPointerDown(PointerEventData& event) {
    // Cleared first, so the drag after a refused press is ignored and ends without onEndDrag.
    m_pressed = false;
    if (!IsInteractable()) return;
    m_pressed = true;
    SetFromPointer(event.position);
}

void Slider::OnDrag(PointerEventData& event) {
    if (!m_pressed || !IsInteractable()) return;
    SetFromPointer(event.position);
}

void Slider::OnEndDrag(PointerEventData& /*event*/) {
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (wasPressed) onEndDrag.Invoke();
}

void Slider::SetFromPointer(Vector2 screenPosition) {
    RectTransform* track = trackRect ? trackRect.Get() : gameObject().GetComponent<RectTransform>();
    if (!track) return;
    const Rect r = track->rect();
    const Vector2 local = track->ScreenPointToLocalPoint(screenPosition);
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const float length = horizontal ? r.width : r.height;
    if (length <= 0) return;
    // On a track with r.x -100 and width 200, a local x of 50 gives 0.75, or 0.25 from right to
    // left.
    float t = std::clamp(horizontal ? (local.x - r.x) / length : (local.y - r.y) / length, 0.0f, 1.0f);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    auto setAxis = [axis](auto& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    if (fillRect) {
        // A reversed fill grows from the far end: t 0.25 spans 0.75 to 1.
        setAxis(fillRect->anchorMin, reversed ? 1 - t : 0.0f);
        setAxis(fillRect->anchorMax, reversed ? 1.0f : t);
    }
    if (handleRect) {
        // Equal anchors move the handle along the track without stretching it.
        setAxis(handleRect->anchorMin, reversed ? 1 - t : t);
        setAxis(handleRect->anchorMax, reversed ? 1 - t : t);
    }
}

}  // namespace platform
