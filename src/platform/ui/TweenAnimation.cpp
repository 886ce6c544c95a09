/*
 * Turns the settings of one component into a single tween on its own object, and can save and put
 * back the value that tween changes. Creating, saving and restoring each switch on the same
 * animation type, and a case must touch the same property in all three, or a restore would write a
 * value that was never saved. The vector and float fields serve several types, so the type must
 * not change between saving and restoring.
 */
#include "platform/ui/TweenAnimation.h"

#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace platform {

TweenHandle TweenAnimation::CreateTween(TweenManager& tweens) {
    GameObject& object = gameObject();
    switch (animationType) {
    case TweenAnimationType::Move: return MoveTo(tweens, RectOf(object), endVector, duration);
    case TweenAnimationType::LocalMove: return LocalMoveTo(tweens, RectOf(object), endVector, duration);
    case TweenAnimationType::AnchorMove: return AnchorMoveTo(tweens, RectOf(object), endVector, duration);
    case TweenAnimationType::Scale: return ScaleTo(tweens, RectOf(object), endVector, duration);
    case TweenAnimationType::Rotate: return RotateTo(tweens, RectOf(object), endFloat, duration);
    // The canvas group wins over the graphic, and saving and restoring look in the same order; if
    // they differed, the alpha saved from one component would be written to the other.
    case TweenAnimationType::Fade:
        if (auto* group = object.GetComponent<CanvasGroup>()) return FadeTo(tweens, *group, endFloat, duration);
        if (auto* graphic = object.GetComponent<Graphic>()) return FadeTo(tweens, *graphic, endFloat, duration);
        // With nothing to fade there is no tween, and the caller gets null, as for Color without a
        // graphic.
        Log().Warning("TweenAnimation on '{}' fades, but the object has no canvas group or graphic", object.name());
        return nullptr;
    case TweenAnimationType::Color:
        if (auto* graphic = object.GetComponent<Graphic>()) return ColorTo(tweens, *graphic, endColor, duration);
        Log().Warning("TweenAnimation on '{}' tints, but the object has no graphic", object.name());
        return nullptr;
    }
    return nullptr;
}

void TweenAnimation::CaptureStart() {
    GameObject& object = gameObject();
    // Only the transform kinds need a rect transform; fades and tints must not add one.
    auto rect = [&]() -> RectTransform& { return RectOf(object); };
    switch (animationType) {
    case TweenAnimationType::Move: m_startVector = rect().position(); break;
    case TweenAnimationType::LocalMove: m_startVector = rect().localPosition(); break;
    case TweenAnimationType::AnchorMove: m_startVector = rect().anchoredPosition; break;
    case TweenAnimationType::Scale: m_startVector = rect().localScale; break;
    case TweenAnimationType::Rotate: m_startFloat = rect().localRotation; break;
    case TweenAnimationType::Fade:
        if (auto* group = object.GetComponent<CanvasGroup>()) m_startFloat = group->alpha;
        else if (auto* graphic = object.GetComponent<Graphic>()) m_startFloat = graphic->color.a;
        break;
    case TweenAnimationType::Color:
        if (auto* graphic = object.GetComponent<Graphic>()) m_startColor = graphic->color;
        break;
    }
}

void TweenAnimation::RestoreStart() {
    GameObject& object = gameObject();
    // Only the transform kinds need a rect transform; fades and tints must not add one.
    auto rect = [&]() -> RectTransform& { return RectOf(object); };
    switch (animationType) {
    case TweenAnimationType::Move: rect().SetPosition(m_startVector); break;
    // Shifts the anchored position by the distance missing in local space. With a saved local x of
    // 20, a current local x of 50 and an anchored x of 30, it writes 30 + (20 - 50) = 0, a shift
    // of -30 that brings local x back to 20.
    case TweenAnimationType::LocalMove: rect().anchoredPosition = rect().anchoredPosition + (m_startVector - rect().localPosition()); break;
    case TweenAnimationType::AnchorMove: rect().anchoredPosition = m_startVector; break;
    case TweenAnimationType::Scale: rect().localScale = m_startVector; break;
    case TweenAnimationType::Rotate: rect().localRotation = m_startFloat; break;
    case TweenAnimationType::Fade:
        if (auto* group = object.GetComponent<CanvasGroup>()) group->alpha = m_startFloat;
        else if (auto* graphic = object.GetComponent<Graphic>()) graphic->color.a = m_startFloat;
        break;
    case TweenAnimationType::Color:
        if (auto* graphic = object.GetComponent<Graphic>()) graphic->color = m_startColor;
        break;
    }
}

}  // namespace platform
