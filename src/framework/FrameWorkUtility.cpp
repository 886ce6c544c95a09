/*
 * Switches a canvas group between shown and hidden with an alpha fade.
 */
#include "framework/FrameWorkUtility.h"

#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace brondel {

void FrameWorkUtility::SetActive(platform::CanvasGroup& canvasGroup, bool isActive, float fadeTime) {
    platform::TweenManager& tweens = canvasGroup.engine().Tweens();
    // Ends tweens still running under this group's id, so an earlier fade cannot work against the
    // new one.
    tweens.Kill(canvasGroup.Id());
    platform::FadeTo(tweens, canvasGroup, isActive ? 1.0f : 0.0f, fadeTime);
    canvasGroup.blocksRaycasts = isActive;
}

}  // namespace brondel
