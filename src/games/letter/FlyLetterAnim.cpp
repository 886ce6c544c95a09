/*
 * Starts the envelope's scale and path tweens together, and fades the flying picture in over two
 * seconds, skipping unset references.
 */
#include "games/letter/FlyLetterAnim.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UiTweens.h"

namespace brondel::letter {

void FlyLetterAnim::PlayAnim() {
    if (scaleAnim) scaleAnim->Play();
    if (path) path->Play();
}

void PageLetterAnim::ShowFlyingLetter() {
    Log().Info("Show letter");
    if (animCanvasGroup) platform::FadeTo(engine().Tweens(), *animCanvasGroup, 1.0f, 2.0);
}

}  // namespace brondel::letter
