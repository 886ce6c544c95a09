/*
 * Plays the burst and the sound of a choice, reports it and then brightens both images, or greys
 * them when deselected.
 */
#include "ui/controls/SwitchButton.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiTweens.h"
#include "ui/FeatureLinks.h"

namespace brondel {

void SwitchButton::OnSelect(bool isNaughty) {
    if (clickFx) clickFx->Play();
    FeatureLinks::Of(engine()).PlayEffect(isNaughty ? SoundType::ClickNaughty : SoundType::ClickNice);
    if (onChosen) onChosen(isNaughty);
    for (platform::Image* image : {imgButton.Get(), imgIcon.Get()}) {
        if (!image) continue;
        // White is set at once and the alpha kept, so only the opacity fades, from 0.8 to 1 after
        // a deselect.
        image->color = {1, 1, 1, image->color.a};
        platform::FadeTo(engine().Tweens(), *image, 1.0f, kLightUpSeconds);
    }
}

void SwitchButton::OnDeselect() {
    for (platform::Image* image : {imgButton.Get(), imgIcon.Get()})
        if (image) image->color = {0.5f, 0.5f, 0.5f, 0.8f};
}

void SwitchButton::StopEffect() {
    if (clickFx) clickFx->Stop();
}

}  // namespace brondel
