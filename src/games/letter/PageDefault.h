#pragma once

#include <string>

#include "framework/EventDispatcher.h"
#include "games/letter/StepIndicator.h"
#include "platform/core/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/ScreenBase.h"

namespace brondel {
class LimitCharacter;
}

// The protocol of the six wizard pages: the step indicator follows the page shown, a
// next press on incomplete input shakes the notification line, back presses click.
class PageDefault : public brondel::ScreenBase {
public:
    static constexpr double kNotifyFade = 0.1;

    platform::Ref<brondel::letter::CurrentStep> currentStep;
    platform::SequenceHandle mSequence;
    bool isComplete = false;
    platform::Ref<platform::Text> tmpNotif;

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    virtual void OnClickNextButton(const std::string& notificationText);
    virtual void ShowNotification(const std::string& notificationText);
    virtual void OnClickBackButton();
    // The back key runs the page's back press while it shows.
    bool OnBack() override;

    int Step() const { return step; }

protected:
    int step = 0;

    virtual void Back() {}
    // Fully shown: a swipe during a fade is ignored.
    bool IsOpaque() const;
    // A switch-page listener for the page's lifetime.
    void ListenSwitchPage(std::function<void(int)> onSwitch);
    // A text page's check after each change of its field.
    void CheckText(platform::InputField& field, brondel::LimitCharacter* counter, platform::Button& next);
    // The small bounce of a next button that just became usable.
    void PlayAppear(platform::Button& next);

private:
    platform::Subscription m_switch;
    int64_t m_shownFrame = -1;
};
