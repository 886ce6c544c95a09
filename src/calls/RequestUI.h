#pragma once

#include <array>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/UIBase.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

class ScheduleCaller;
class WaitingUI;

// The request screen: the messenger look of the coming call and how long until it rings,
// both kept in the saved record. Its call button passes an interstitial and starts the
// call in the chosen look, at once for no delay, otherwise after the waiting screen's
// countdown. "Custom time" opens the schedule wheels for any delay up to 59:59.
class RequestUI : public UIBase {
    DECLARE_COMPONENT("Brondel.RequestUI")
public:
    // Seconds by delay choice.
    static constexpr std::array<float, 6> kDelays{0, 10, 30, 60, 180, 300};

    std::vector<platform::Ref<platform::Toggle>> ToggleTimeList;
    std::vector<platform::Ref<platform::Toggle>> ToggleAppList;
    platform::Ref<ButtonBase> btnBack;
    platform::Ref<ScheduleCaller> scheduleCaller;
    platform::Ref<platform::ToggleGroup> appToggle, timeToggle;
    float TimeCountDown = 0;
    int appId = 0;
    int timeId = 0;
    platform::Ref<ButtonBase> btnCall;
    // Opens the schedule wheels.
    platform::Ref<ButtonBase> btnCustomTime;
    platform::Ref<WaitingUI> waiting;
    // Who calls: a tap moves on to the next caller, the user's own first, then the cast's
    // unlocked characters.
    platform::Ref<ButtonBase> btnCaller;
    platform::Ref<platform::Image> imgCaller;
    platform::Ref<platform::Text> txtCaller;

    void AddEvent() override;
    // The choices are toggles, which take taps only while the screen's group lets them.
    void Open() override;
    void Close() override;
    void SetUpTimeCountdown(int id);
    void SaveConfig();
    void OnBtnCallClick();
    // The back key does what the back button does; with the wheels open it closes them.
    void PhysicalBack() override;
    void NextCaller();

    // The call of the chosen character in the chosen look, `seconds` from now (at once
    // for 0), through the waiting screen.
    void StartCallAfter(float seconds);

private:
    void WireToggles();
    void RestoreChoices();
    void WireButtons();
    void WireCustomTime();
    void Ring();
    void ShowCaller();

    std::vector<platform::Subscription> m_toggles;
};

}  // namespace brondel
