/*
 * Runs a button's press from pointer events: down starts a routine that shrinks the rect, up stops
 * it and restores the scale, and a click plays the sound, then raises onClick or shows the
 * no-internet panel. The scale recorded on the first enable is the base for both the shrink and
 * the restore.
 */
#include "ui/controls/ButtonBase.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/FeatureLinks.h"
#include "ui/Navigator.h"

namespace brondel {

void ButtonBase::OnEnable() {
    // Taken only once, since a later enable could find the rect still shrunk by a press and record
    // that as the normal size.
    if (m_originTaken) return;
    m_originTaken = true;
    originScale = platform::RectOf(gameObject()).localScale;
}

void ButtonBase::SetColor(platform::Color color) {
    if (auto* image = gameObject().GetComponent<platform::Image>()) image->color = color;
}

void ButtonBase::SetAction(std::function<void()> action) {
    onClick.RemoveAllListeners();
    onClick.AddListener(std::move(action)).Detach();
}

void ButtonBase::OnPointerDown(platform::PointerEventData&) {
    pointerDown = true;
    if (!interactable) return;
    StopRoutine(m_press);
    m_press = StartRoutine(StartClick());
}

void ButtonBase::OnPointerUp(platform::PointerEventData&) {
    if (!pointerDown) return;
    pointerDown = false;
    // The routine stops before the scale is restored, or its next step would shrink the button
    // again.
    StopRoutine(m_press);
    m_press = {};
    platform::RectOf(gameObject()).localScale = originScale;
}

void ButtonBase::OnPointerClick(platform::PointerEventData&) {
    if (!interactable) return;
    PlayClickSound();
    InvokeOnClick();
}

void ButtonBase::PlayClickSound() { FeatureLinks::Of(engine()).PlayButtonSound(buttonType); }

void ButtonBase::InvokeOnClick() {
    const platform::Reachability* reachability = engine().services().reachability;
    const bool offline = reachability && reachability->Status() == platform::NetworkReachability::NotReachable;
    if (IgnoreInternet && offline) {
        Navigator::Of(engine()).ShowInternetUI();
        return;
    }
    onClick.Invoke();
}

// The press follows the fixed time step rather than the frame time, so it takes the same
// number of frames on any device.
platform::Routine ButtonBase::StartClick() {
    if (clickScale == 1.0f) co_return;
    platform::RectTransform& rect = platform::RectOf(gameObject());
    const platform::Vector2 pressed = originScale * clickScale;
    float counter = 0;
    while (true) {
        counter += static_cast<float>(Time().fixedDeltaTime);
        // With a fixed step of 0.05 and a ZoomOutTime of 0.1, t is 0.5 and then 1, so an origin
        // scale of 1 goes to 0.975 and then 0.95. A ZoomOutTime of 0 shrinks fully in the first
        // pass.
        const float t = ZoomOutTime > 0 ? std::clamp(counter / ZoomOutTime, 0.0f, 1.0f) : 1.0f;
        rect.localScale = platform::Vector2::Lerp(originScale, pressed, t);
        if (counter >= ZoomOutTime) break;
        co_await platform::NextFrame;
    }
}

}  // namespace brondel
