/*
 * Moves and fades the elements around the letter. DelayShowUI and FadeOutUI react to dispatcher
 * events and give their object a CanvasGroup if none was assigned, while FlexibleLayout polls the
 * keyboard every frame. DelayShowUI keeps its pending return in one handle, so a new event can
 * cancel it.
 */
#include "games/letter/LetterFades.h"

#include "framework/EventDispatcherExtension.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/device/DeviceBridge.h"
#include "platform/ui/UiTweens.h"

namespace brondel::letter {

void DelayShowUI::Start() {
    if (!canvasGroup) {
        auto* group = gameObject().GetComponent<platform::CanvasGroup>();
        if (!group) group = &gameObject().AddComponent<platform::CanvasGroup>();
        canvasGroup = group->SelfRef<platform::CanvasGroup>();
    }
    // Read before StepAside can move the button, because FadeInUI sends it back here.
    if (isNextButton) originalNextButton = platform::RectOf(gameObject()).anchoredPosition;
    // The element starts hidden, next button included, and waits for FadeInUI.
    platform::FadeTo(engine().Tweens(), *canvasGroup, 0.0f, 0.01);
    m_fadeIn = RegisterListener(*this, EventID::FadeInUI, [this](const std::any&) { FadeInUI(); });
    m_zoom = RegisterListener(*this, EventID::ZoomLetter, [this](const std::any&) { StepAside(); });
}

void DelayShowUI::StepAside() {
    // Without this, a return still waiting out delayTime would bring the element back over the
    // zoomed letter.
    if (m_wait) m_wait->Kill();
    if (isNextButton) {
        platform::AnchorMoveTo(engine().Tweens(), platform::RectOf(gameObject()), {0, 240}, 1.0);
    } else if (canvasGroup) {
        platform::FadeTo(engine().Tweens(), *canvasGroup, 0.0f, 1.0);
    }
}

void DelayShowUI::FadeInUI() {
    // A repeated FadeInUI starts the wait afresh, so the delay counts from the latest event.
    if (m_wait) m_wait->Kill();
    m_wait = engine().Tweens().DelayedCall(SelfRef(), delayTime, [this] {
        m_wait.Reset();
        if (canvasGroup) platform::FadeTo(engine().Tweens(), *canvasGroup, 1.0f, 1.0);
        if (isNextButton) platform::AnchorMoveTo(engine().Tweens(), platform::RectOf(gameObject()), originalNextButton, 1.0);
    });
}

void FadeOutUI::Start() {
    if (!cvGroup) {
        auto* group = gameObject().GetComponent<platform::CanvasGroup>();
        if (!group) group = &gameObject().AddComponent<platform::CanvasGroup>();
        cvGroup = group->SelfRef<platform::CanvasGroup>();
    }
    m_fade = RegisterListener(*this, EventID::FadeOutUI, [this](const std::any&) {
        if (cvGroup) platform::FadeTo(engine().Tweens(), *cvGroup, 0.0f, 1.0);
    });
    m_reset = RegisterListener(*this, EventID::ResetOriginAlpha, [this](const std::any&) {
        if (!cvGroup) return;
        // A fade still running would keep writing alpha after the reset, so it is killed first.
        engine().Tweens().Kill(cvGroup->Id());
        cvGroup->alpha = 1.0f;
    });
}

void FlexibleLayout::Start() {
    if (!targetRectTransform) targetRectTransform = platform::RectOf(gameObject()).SelfRef<platform::RectTransform>();
    // The panel has to be at rest here, since this is the height it returns to when the keyboard
    // closes.
    originalPosition = targetRectTransform->anchoredPosition;
    keyboardShow = true;
}

void FlexibleLayout::Update() {
    platform::RectTransform* rect = targetRectTransform.Get();
    platform::DeviceBridge* device = engine().services().device;
    // While m_move is set, no second tween is started on the panel.
    if (!rect || !device || m_move) return;
    const float y = rect->anchoredPosition.y;
    // A panel resting at y = 300 rises to 1200 when the keyboard opens; there 1200 < 1200 fails,
    // so it stays put. On closing, 1200 > 300 sends it back. A panel resting at 1200 or above is
    // not raised.
    if (device->keyboardVisible() && y < kRaisedY) {
        m_move = platform::AnchorMoveYTo(engine().Tweens(), *rect, kRaisedY, 0.1);
    } else if (!device->keyboardVisible() && y > originalPosition.y) {
        m_move = platform::AnchorMoveYTo(engine().Tweens(), *rect, originalPosition.y, 0.1);
    }
}

}  // namespace brondel::letter
