#include "app/LoadingControl.h"

#include <atomic>

#include "ads/AdsManager.h"
#include "app/MainThreadDispatcher.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTweens.h"

namespace brondel {

namespace {
constexpr double kFirstWait = 0.25;
constexpr float kHeldProgress = 0.9f;
constexpr float kBarEnd = 0.93f;
constexpr int kBarSeconds = 6;
// The steps both loading screens share: a short wait, the held background load, the wait
// for it to stand at 0.9, then the bar for `seconds` (read once the load stands held)
// while waiting as long.
platform::Routine RunHeldLoad(platform::Engine& engine, int id, const int& seconds, std::shared_ptr<platform::AsyncOperation>& async,
                              std::function<void()> startBar) {
    co_await platform::WaitSeconds{kFirstWait};
    async = engine.Scenes().LoadSceneAsync(id);
    async->SetAllowSceneActivation(false);
    std::shared_ptr<platform::AsyncOperation> operation = async;
    platform::WaitUntil held{[operation] { return operation->progress() == kHeldProgress; }};
    co_await held;
    startBar();
    co_await platform::WaitSeconds{static_cast<double>(seconds)};
}
}  // namespace

void LoadingControl::Start() {
    engine().services().screen->orientation = platform::ScreenOrientation::Portrait;
    LoadScene(1);
}

void LoadingControl::LoadScene(int id) {
    StartRoutine(LoadingSequence(id));
    time = kBarSeconds;
}

platform::Routine LoadingControl::LoadingSequence(int id) {
    const std::function<void()> startBar = [this] {
        if (slider) platform::ValueTo(engine().Tweens(), *slider, kBarEnd, time);
    };
    co_await RunHeldLoad(engine(), id, time, async, startBar);
    std::shared_ptr<platform::AsyncOperation> operation = async;
    AdsManager* ads = AdsManager::instance();
    // Runs once whatever the ad does: shown and closed, failed, or never answering.
    auto handedOver = std::make_shared<std::atomic<bool>>(false);
    auto handOver = [operation, handedOver] {
        if (handedOver->exchange(true)) return;
        // The ad's close may come from the ad service's own thread.
        MainThreadDispatcher::Enqueue([operation] {
            AdsManager::Static().isStart = false;
            operation->SetAllowSceneActivation(true);
        });
    };
    if (ads) ads->ShowAOAAdIfReady(handOver);
    else handOver();
}

void Splash::Start() {
    engine().services().screen->orientation = platform::ScreenOrientation::Portrait;
    StartRoutine(LoadingSequence(1));
    time = kBarSeconds;
}

platform::Routine Splash::LoadingSequence(int id) {
    const std::function<void()> startBar = [this] {
        if (slider) platform::FillTo(engine().Tweens(), *slider, kBarEnd, time);
    };
    co_await RunHeldLoad(engine(), id, time, async, startBar);
}

}  // namespace brondel
