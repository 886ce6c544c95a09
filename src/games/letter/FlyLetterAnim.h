#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/ui/TweenPath.h"
#include "ui/ScreenBase.h"

namespace brondel::letter {

// The letter flying off in its envelope: a scale tween and a path tween played together.
class FlyLetterAnim : public platform::Component {
    DECLARE_COMPONENT("Brondel.Letter.FlyLetterAnim")
public:
    platform::Ref<platform::TweenAnimation> scaleAnim;
    platform::Ref<platform::TweenPath> path;
    // Plays again every frame while set; playing a running tween changes nothing.
    bool playAnim = false;

    void PlayAnim();
    double GetDuration() const { return path ? path->duration : 0.0; }

protected:
    void Update() override {
        if (playAnim) PlayAnim();
    }
};

// A page holding the flying letter picture, faded in by an end event of an animation.
class PageLetterAnim : public ScreenBase {
    DECLARE_COMPONENT("Brondel.Letter.PageLetterAnim")
public:
    platform::Ref<platform::TweenAnimation> animation;
    platform::Ref<platform::CanvasGroup> animCanvasGroup;

    void ShowFlyingLetter();
};

}  // namespace brondel::letter
