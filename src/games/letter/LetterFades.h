#pragma once

#include "framework/EventDispatcher.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Geometry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace brondel::letter {

// An element that steps aside while the letter is zoomed in: the next button slides down
// to (0, 240), anything else fades out; both come back `delayTime` after FadeInUI.
class DelayShowUI : public platform::Component {
    DECLARE_COMPONENT("Brondel.Letter.DelayShowUI")
public:
    float delayTime = 0.0f;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Vector2 originalNextButton;
    bool isNextButton = false;

    void FadeInUI();

protected:
    void Start() override;

private:
    void StepAside();
    platform::Subscription m_zoom;
    platform::Subscription m_fadeIn;
    platform::TweenHandle m_wait;
};

// An element of the wish page that fades out when the letter takes over, and is back at
// full opacity at once when the user returns.
class FadeOutUI : public platform::Component {
    DECLARE_COMPONENT("Brondel.Letter.FadeOutUI")
public:
    platform::Ref<platform::CanvasGroup> cvGroup;

protected:
    void Start() override;

private:
    platform::Subscription m_fade;
    platform::Subscription m_reset;
};

// Keeps a panel above the on-screen keyboard while it is open.
class FlexibleLayout : public platform::Component {
    DECLARE_COMPONENT("Brondel.Letter.FlexibleLayout")
public:
    static constexpr float kRaisedY = 1200.0f;
    platform::Ref<platform::RectTransform> targetRectTransform;
    platform::Vector2 originalPosition;
    bool keyboardShow = false;

protected:
    void Start() override;
    void Update() override;

private:
    platform::TweenHandle m_move;
};

}  // namespace brondel::letter
