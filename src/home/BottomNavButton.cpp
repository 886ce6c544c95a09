/*
 * Drives one tab's look from presses, selection and deselection. A press records the tab in
 * BottomNavControl and stores the badge key, then shares MarkSelected with plain selection, which
 * stops the idle effects and posts the tab id as ChangeGameMode. Deselection restores the normal
 * look and lets PlayAnimation decide from the stored keys what comes back.
 */
#include "home/BottomNavButton.h"

#include "framework/EventDispatcherExtension.h"
#include "home/BottomNavControl.h"
#include "platform/core/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/ui/UiTweens.h"

namespace brondel {

namespace {
constexpr platform::Color kIconTint{1, 1, 1, 200.0f / 255.0f};
}

void BottomNavButton::Start() {
    // The zero-length fade comes before PressButton, whose own fade then brings the decoration in
    // for the remembered tab.
    FadeImage(imageDecor.Get(), 0, 0);
    BottomNavControl* control = BottomNavControl::Instance();
    if (control && sceneId == control->currentBottomNav) {
        PressButton();
        if (button) button->Select();
    } else {
        clicked = false;
    }
    if (button) {
        platform::Ref<BottomNavButton> self = SelfRef<BottomNavButton>();
        m_click = button->onClick.AddListener([self] {
            if (self) self->PressButton();
        });
    }
}

void BottomNavButton::FadeImage(platform::Image* image, float alpha, double duration) {
    if (image) platform::FadeTo(engine().Tweens(), *image, alpha, duration);
}

void BottomNavButton::PlayAnimation() {
    if (sceneId == 0) return;
    const platform::SettingsStore& settings = *engine().services().settings;
    // A stored badge key gives alpha 0, a missing one alpha 1.
    FadeImage(imgNoti.Get(), settings.HasKey(sceneName + "noti") ? 0.0f : 1.0f, kFade);
    if (!settings.HasKey(sceneName) && !clicked && iconAnimation) iconAnimation->Play();
}

void BottomNavButton::MarkSelected() {
    FadeImage(imageDecor.Get(), 1, kFade);
    clicked = true;
    if (imgNoti) engine().Tweens().Pause(imgNoti->Id());
    if (iconAnimation) iconAnimation->Pause();
    if (imgIcon) imgIcon->color = kIconTint;
    FadeImage(imgNoti.Get(), 0, kFade);
    // GameModeSelect unpacks this with any_cast to int, so the payload type must stay int.
    PostEvent(*this, EventID::ChangeGameMode, std::any(sceneId));
}

void BottomNavButton::PressButton() {
    if (BottomNavControl* control = BottomNavControl::Instance()) control->currentBottomNav = sceneId;
    platform::SettingsStore& settings = *engine().services().settings;
    settings.SetInt(sceneName + "noti", 1);
    MarkSelected();
}

// Selection alone neither stores the badge key nor moves the remembered tab.
void BottomNavButton::OnSelect(platform::BaseEventData&) {
    if (imgButton) imgButton->color = kSelectedColour;
    MarkSelected();
}

void BottomNavButton::OnDeselect(platform::BaseEventData&) {
    FadeImage(imageDecor.Get(), 0, kFade);
    if (imgButton) imgButton->color = kNormalColour;
    // Must be cleared before PlayAnimation, which does not start the icon animation while clicked
    // is true.
    clicked = false;
    PlayAnimation();
    if (imgIcon) {
        imgIcon->sprite = normalIcon;
        imgIcon->color = {1, 1, 1, 1};
    }
}

}  // namespace brondel
