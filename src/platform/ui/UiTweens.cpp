#include "platform/ui/UiTweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace platform {

TweenHandle FadeTo(TweenManager& tweens, CanvasGroup& group, float alpha, double duration) {
    Ref<CanvasGroup> ref = group.SelfRef<CanvasGroup>();
    return tweens.To([ref] { return ref ? ref->alpha : 0.0f; }, [ref](float v) { if (ref) ref->alpha = v; }, alpha, duration, ref);
}

TweenHandle ValueTo(TweenManager& tweens, Slider& slider, float value, double duration) {
    Ref<Slider> ref = slider.SelfRef<Slider>();
    return tweens.To([ref] { return ref ? ref->value() : 0.0f; }, [ref](float v) { if (ref) ref->SetValue(v); }, value, duration, ref);
}

TweenHandle FillTo(TweenManager& tweens, Image& image, float fillAmount, double duration) {
    Ref<Image> ref = image.SelfRef<Image>();
    return tweens.To([ref] { return ref ? ref->fillAmount : 0.0f; }, [ref](float v) { if (ref) ref->fillAmount = v; }, fillAmount,
                     duration, ref);
}

}  // namespace platform
