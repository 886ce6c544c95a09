#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "ui/PopupBase.h"

namespace brondel {

// The "loading ad" panel between a button press and its interstitial: shown for a second
// before the request once the grace period is over; the ads manager hides it when the
// interstitial shows or when there is none.
class PopupLoadInter : public PopupBase {
    DECLARE_COMPONENT("PopupLoadInter")
public:
    static constexpr double kWaitSeconds = 1.0;

    platform::Ref<platform::GameObject> content;

    void ShowLoadAds(std::function<void()> action);

private:
    platform::Routine WaitThenRun(std::function<void()> action);
    platform::RoutineHandle m_wait;
};

// A background beat that writes "Show Time Ads" every 180 to 499 s; nothing is shown on it.
class TimeAds : public platform::Component {
    DECLARE_COMPONENT("Brondel.TimeAds")
protected:
    void Start() override;

private:
    platform::Routine Beat();
};

}  // namespace brondel
