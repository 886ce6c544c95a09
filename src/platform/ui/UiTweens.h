#pragma once

#include "platform/tween/TweenManager.h"

namespace platform {

class CanvasGroup;
class Slider;
class Image;

// Tweens of UI values, bound to the component they animate.
TweenHandle FadeTo(TweenManager& tweens, CanvasGroup& group, float alpha, double duration);
TweenHandle ValueTo(TweenManager& tweens, Slider& slider, float value, double duration);
TweenHandle FillTo(TweenManager& tweens, Image& image, float fillAmount, double duration);

}  // namespace platform
