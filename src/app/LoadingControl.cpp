#include "app/LoadingControl.h"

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
    co_await platform::WaitSeconds{kFirstWait};
    async = engine().Scenes().LoadSceneAsync(id);
    async->SetAllowSceneActivation(false);
    std::shared_ptr<platform::AsyncOperation> operation = async;
    platform::WaitUntil held{[operation] { return operation->progress() == kHeldProgress; }};
    co_await held;
    if (slider) platform::ValueTo(engine().Tweens(), *slider, kBarEnd, time);
    co_await platform::WaitSeconds{static_cast<double>(time)};
    AdsManager* ads = AdsManager::instance();
    auto handOver = [operation] {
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
    co_await platform::WaitSeconds{kFirstWait};
    async = engine().Scenes().LoadSceneAsync(id);
    async->SetAllowSceneActivation(false);
    std::shared_ptr<platform::AsyncOperation> operation = async;
    platform::WaitUntil held{[operation] { return operation->progress() == kHeldProgress; }};
    co_await held;
    if (slider) platform::FillTo(engine().Tweens(), *slider, kBarEnd, time);
    co_await platform::WaitSeconds{static_cast<double>(time)};
}

}  // namespace brondel
