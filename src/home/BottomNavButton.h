#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/ui/EventData.h"

namespace platform {
class Button;
class Image;
class TweenAnimation;
}  // namespace platform

namespace brondel {

// One tab of the bottom bar. Its stored keys: sceneName + "noti" once the tab was pressed
// (the badge is gone for good), and sceneName alone, which stops the attention animation.
class BottomNavButton : public platform::Component, public platform::ISelectHandler, public platform::IDeselectHandler {
    DECLARE_COMPONENT("Brondel.BottomNavButton")
public:
    static constexpr platform::Color kSelectedColour{0, 0.8745098f, 1, 1};
    static constexpr platform::Color kNormalColour{0.5803922f, 0.6784314f, 0.7450981f, 1};
    static constexpr float kFade = 0.1f;

    std::string sceneName;
    int sceneId = 0;
    platform::Ref<platform::Image> imgIcon;
    platform::Ref<platform::Image> imgNoti;
    platform::Ref<platform::Image> imgButton;
    std::string pressedIcon;  // not used by the code
    std::string normalIcon;
    platform::Ref<platform::Button> button;
    bool isPlayNoti = false;  // not used by the code
    bool clicked = false;
    platform::Ref<platform::TweenAnimation> iconAnimation;
    platform::Ref<platform::Image> imageDecor;

    void PlayAnimation();
    void PressButton();
    void OnSelect(platform::BaseEventData& event) override;
    void OnDeselect(platform::BaseEventData& event) override;

protected:
    void Start() override;

private:
    void MarkSelected();

    platform::Subscription m_click;
    void FadeImage(platform::Image* image, float alpha, double duration);
};

}  // namespace brondel
