#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>

#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/recording/RecordingDeviceBridge.h"
#include "platform/net/Reachability.h"
#include "platform/net/fake/FakeWebClient.h"
#include "platform/services/scripted/ScriptedAdNetwork.h"
#include "platform/storage/sqlite/SqliteSettingsStore.h"
#include "platform/time/Calendar.h"

namespace brondel {
namespace {

using platform::AdFormat;

constexpr int kRuns = 10000;
constexpr int kStepsPerRun = 40;
constexpr AdFormat kFullScreen[] = {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen};

// Drives the ads manager with seeded random orders of requests, network answers (also
// repeated, late or out of order), pauses and resumes and time, and checks what callers
// rely on: every interstitial and app-open completion runs exactly once, and a reward
// runs once exactly when the network granted the ad it was pending for, never twice.
// A bare engine, without sound or video systems, so ten thousand runs stay quick.
class AdsReliabilityTest : public ::testing::Test {
protected:
    AdsReliabilityTest() {
        platform::Services services;
        services.log = &m_log;
        services.settings = &m_settings;
        services.device = &m_device;
        services.reachability = &m_reachability;
        services.calendar = &m_calendar;
        services.screen = &m_screen;
        services.web = &m_web;
        m_engine = std::make_unique<platform::Engine>(services);
        m_engine->Scenes().Register("Test", nullptr);
        m_engine->Scenes().LoadSceneNow(0);
    }
    void TearDown() override { m_engine.reset(); }
    platform::Engine& engine() { return *m_engine; }

    struct Tally {
        std::map<int, int> interstitial, appOpen, reward;
        std::map<int, bool> rewardEarned;
        int pendingReward = -1;  // the request whose rewarded ad was shown last and not yet granted
    };

    void NewRun() {
        if (ads) engine().DestroyImmediate(ads->gameObject());
        AdsManager::Static() = AdsManager::Statics{};
        platform::AdNetwork::Of(engine()).SetBackend(nullptr);
        network = std::make_unique<platform::ScriptedAdNetwork>();
        platform::AdNetwork::Of(engine()).SetBackend(network.get());
        ads = &engine().CreateObject("AdsManager").AddComponent<AdsManager>();
        AdsManager::Static().isStart = false;
    }

    void Step(std::mt19937& random, Tally& tally, int& nextId) {
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        const AdFormat format = kFullScreen[pick(3)];
        switch (pick(14)) {
        case 0:
        case 1: {
            const int id = nextId++;
            tally.interstitial[id] = 0;
            ads->ShowAdUnit([&tally, id] { ++tally.interstitial[id]; }, "btn_click", nullptr, pick(2) == 0);
            break;
        }
        case 2: {
            const int id = nextId++;
            tally.reward[id] = 0;
            const int shownBefore = network->format(AdFormat::Rewarded).shows;
            ads->ShowRewardVideo([&tally, id] { ++tally.reward[id]; }, "");
            if (network->format(AdFormat::Rewarded).shows > shownBefore) tally.pendingReward = id;
            break;
        }
        case 3: {
            const int id = nextId++;
            tally.appOpen[id] = 0;
            ads->ShowAOAAdIfReady([&tally, id] { ++tally.appOpen[id]; });
            break;
        }
        case 4: network->LoadSucceeds(format); break;
        case 5: network->LoadFails(format); break;
        case 6: network->Displayed(format); break;
        case 7:
            // A clip that never displayed takes its reward with it.
            if (format == AdFormat::Rewarded && ads->IsWaitingToDisplay(AdFormat::Rewarded)) tally.pendingReward = -1;
            network->DisplayFails(format);
            break;
        case 8: network->Close(format); break;
        case 9:
            if (tally.pendingReward >= 0) tally.rewardEarned[std::exchange(tally.pendingReward, -1)] = true;
            network->Reward();
            break;
        case 10: network->Revenue(format, 0.001); break;
        case 11: engine().Pause(pick(2) == 0); break;
        case 12: network->CompleteInitialization(); break;
        default: {
            // Whole frames of very different lengths: within the reward wait, past the
            // retries and the display watchdog.
            static constexpr double kSteps[] = {0.05, 0.25, 1.0, 6.0};
            const bool waiting = ads->IsWaitingToDisplay(AdFormat::Rewarded);
            engine().Tick(kSteps[pick(4)]);
            // Only the display watchdog ends a wait inside a frame: a failure, as above.
            if (waiting && !ads->IsWaitingToDisplay(AdFormat::Rewarded)) tally.pendingReward = -1;
            break;
        }
        }
    }

    // Every ad still up ends as a user or the network would end it, and time runs out.
    void Flush() {
        for (AdFormat format : kFullScreen) network->Close(format);
        for (int i = 0; i < 4; ++i) engine().Tick(3.0);
    }

    platform::Logger m_log;
    platform::SqliteSettingsStore m_settings{":memory:", m_log};
    platform::RecordingDeviceBridge m_device;
    platform::FixedReachability m_reachability;
    platform::FixedCalendar m_calendar;
    platform::Screen m_screen;
    platform::FakeWebClient m_web;
    std::unique_ptr<platform::Engine> m_engine;
    std::unique_ptr<platform::ScriptedAdNetwork> network;
    AdsManager* ads = nullptr;
};

TEST_F(AdsReliabilityTest, EveryCompletionRunsOnceAndNoRewardIsGrantedTwiceOrLost) {
    engine().services().settings->SetInt("done_ads", 1);
    int failures = 0;
    for (int run = 0; run < kRuns && failures < 5; ++run) {
        std::mt19937 random(static_cast<uint32_t>(run));
        // Half the runs in the grace period, where interstitials never show.
        if (run % 2) engine().services().settings->SetInt("done_ads", 1);
        else engine().services().settings->DeleteKey("done_ads");
        NewRun();
        Tally tally;
        int nextId = 0;
        for (int step = 0; step < kStepsPerRun; ++step) Step(random, tally, nextId);
        Flush();

        bool ok = true;
        for (auto [id, count] : tally.interstitial) ok &= count == 1;
        for (auto [id, count] : tally.appOpen) ok &= count == 1;
        for (auto [id, count] : tally.reward) ok &= count == (tally.rewardEarned[id] ? 1 : 0);
        if (!ok) {
            ++failures;
            ADD_FAILURE() << "seed " << run << " broke a completion rule";
        }
    }
}

}  // namespace
}  // namespace brondel
