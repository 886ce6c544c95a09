/*
 * Puts a short pause with a loading panel in front of an action, and runs a separate logging
 * timer. ShowLoadAds runs the action at once unless the ads manager reports IsDone().
 */
#include "ads/PopupLoadInter.h"

#include <random>

#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace brondel {

void PopupLoadInter::ShowLoadAds(std::function<void()> action) {
    AdsManager* ads = AdsManager::instance();
    const bool graceOver = ads && ads->IsDone();
    if (platform::GameObject* panel = content.Get()) panel->SetActive(graceOver);
    if (!graceOver) {
        if (action) action();
        return;
    }
    OnShow();
    // A second call within the second replaces the first wait, whose action is then dropped.
    if (m_wait) StopRoutine(m_wait);
    m_wait = StartRoutine(WaitThenRun(std::move(action)));
}

platform::Routine PopupLoadInter::WaitThenRun(std::function<void()> action) {
    co_await platform::WaitSeconds{kWaitSeconds};
    // Cleared before the action, which may itself call ShowLoadAds.
    m_wait = {};
    if (action) action();
}

void TimeAds::Start() { StartRoutine(Beat()); }

platform::Routine TimeAds::Beat() {
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> seconds(180, 499);
    while (true) {
        Log().Info("Show Time Ads");
        co_await platform::WaitSeconds{static_cast<double>(seconds(random))};
    }
}

}  // namespace brondel
