/*
 * Drives the ads manager with a scripted network, where the test decides when an ad loads,
 * appears, fails, rewards or closes. The main rule under test is that a caller's action runs
 * exactly once however the ad ends, and that an unlock runs only for an earned reward. A show uses
 * up the loaded ad, so tests let time pass for the next request and answer it with LoadSucceeds()
 * before showing again. The flags in AdsManager::Static() and the remote banner_type steer what
 * may appear.
 */
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "ads/AnalyticsManager.h"
#include "ads/RemoteConfigControl.h"
#include "platform/services/scripted/ScriptedAdNetwork.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

using platform::AdFormat;

// The ads manager on the scripted network: initialised, with every full-screen format
// loaded once unless a test says otherwise.
class AdsOrchestrationTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { Start(); }

    void Start() {
        // Comes before the ads manager is created, so that its initialisation and first requests
        // go to the scripted network.
        platform::AdNetwork::Of(engine()).SetBackend(&network);
        platform::Scene& scene = LoadScene();
        scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
        remote = &scene.CreateObject("RemoteConfigControl").AddComponent<RemoteConfigControl>();
        ads = &scene.CreateObject("AdsManager").AddComponent<AdsManager>();
        // Acts as if start-up were over; while this is set, coming back to the app shows no
        // app-open ad.
        AdsManager::Static().isStart = false;
        network.CompleteInitialization();
        // Leaves time for the first load requests after initialisation; the tests count on one
        // request being open per format.
        Advance(0.5);
    }
    void LoadAll() {
        for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) network.LoadSucceeds(format);
    }
    int Loads(AdFormat format) const { return network.format(format).loadRequests; }
    int Shows(AdFormat format) const { return network.format(format).shows; }
    // Returns the first parameter of each event with this name, in the order reported. Events
    // without parameters are skipped, and a first parameter that is not a string makes std::get
    // throw.
    std::vector<std::string> Placements(const std::string& eventName) {
        std::vector<std::string> found;
        for (const auto& event : analytics().Events())
            if (event.name == eventName && !event.parameters.empty()) found.push_back(std::get<std::string>(event.parameters[0].value));
        return found;
    }

    platform::ScriptedAdNetwork network;
    AdsManager* ads = nullptr;
    RemoteConfigControl* remote = nullptr;
};

TEST_F(AdsOrchestrationTest, InterstitialCompletesOnceAfterItClosesAndTheIntervalKeepsTheNextOneAway) {
    ads->SetDone();
    LoadAll();
    int done = 0, hasAd = 0;
    // The first callback is the user's action, which waits for the ad; the one after the placement
    // runs as soon as an ad is going to be shown.
    ads->ShowAdUnit([&] { ++done; }, "btn_click",
                    [&] {
                        EXPECT_EQ(done, 0);
                        ++hasAd;
                    },
                    false);
    EXPECT_EQ(Shows(AdFormat::Interstitial), 1);
    EXPECT_EQ(network.format(AdFormat::Interstitial).lastPlacement, "btn_click");
    EXPECT_EQ(hasAd, 1);
    EXPECT_EQ(done, 0);  // waits for the ad
    // Set while our own ad covers the app, so that the return from it is not taken for the user
    // coming back.
    EXPECT_TRUE(AdsManager::Static().ResumeFromAds);
    network.Displayed(AdFormat::Interstitial);
    network.Close(AdFormat::Interstitial);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(AdsManager::Static().ResumeFromAds);

    // The next one loads 0.5 s after the close; a press within the interval shows nothing.
    Advance(0.6);
    // The first request followed initialisation; this second one followed the close.
    EXPECT_EQ(Loads(AdFormat::Interstitial), 2);
    network.LoadSucceeds(AdFormat::Interstitial);
    // An ad is loaded, but the interval has not passed: the action runs at once and the user sees
    // no ad.
    ads->ShowAdUnit([&] { ++done; }, "btn_click", nullptr, false);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Shows(AdFormat::Interstitial), 1);
    EXPECT_TRUE(log().Contains("miss time"));
    // With the 0.6 s above this makes 20.6 s since the close, and the interval is over.
    Advance(20.0);
    ads->ShowAdUnit([&] { ++done; }, "end_call", nullptr, false);
    EXPECT_EQ(Shows(AdFormat::Interstitial), 2);
    EXPECT_EQ(done, 2);
    // Shown, then failed to display, then a late close: the completion still runs once.
    network.Displayed(AdFormat::Interstitial);
    // This show ends twice, by the failure and by the close; done goes from 2 to 3 and not to 4.
    network.DisplayFails(AdFormat::Interstitial);
    network.Close(AdFormat::Interstitial);
    EXPECT_EQ(done, 3);
    // The press within the interval leaves no event here, while the late close is still reported
    // although it completes nothing.
    EXPECT_EQ(Placements("inter_ad"),
              (std::vector<std::string>{"InterstitialAdLoadedEvent", "InterstitialAdLoadedEvent_TimeLoad_0", "InterstitialAdClosedEvent",
                                        "InterstitialAdClosedEvent_btn_click", "InterstitialAdLoadedEvent",
                                        "InterstitialAdLoadedEvent_TimeLoad_0", "InterstitialAdShowFailedEvent",
                                        "InterstitialAdClosedEvent", "InterstitialAdClosedEvent_end_call"}));
}

TEST_F(AdsOrchestrationTest, RewardIsGrantedOnceAfterTheRewardEventAndNeverForAnAdLeftEarly) {
    LoadAll();
    int unlocked = 0;
    ads->ShowRewardVideo([&] { ++unlocked; }, "");
    network.Displayed(AdFormat::Rewarded);
    network.Reward();
    network.Reward();  // a repeated reward event grants nothing more
    // 0.15 s is short of the 0.2 s delay and the next step reaches 0.25 s, so the grant falls
    // between the two checks.
    Advance(0.15);
    EXPECT_EQ(unlocked, 0);  // granted 0.2 s of real time after the reward
    Advance(0.1);
    EXPECT_EQ(unlocked, 1);
    network.Close(AdFormat::Rewarded);
    EXPECT_FALSE(ads->CanShowInterAds());  // a reward closes the interstitial gate too

    // Left before the end: nothing now, and a later interstitial does not grant it either.
    Advance(21.0);
    ads->SetDone();
    network.LoadSucceeds(AdFormat::Rewarded);
    network.LoadSucceeds(AdFormat::Interstitial);
    int early = 0;
    ads->ShowRewardVideo([&] { ++early; }, "");
    network.Displayed(AdFormat::Rewarded);
    // Closed without a reward event, which is what leaving the ad early looks like to the manager.
    network.Close(AdFormat::Rewarded);
    int done = 0;
    ads->ShowAdUnit([&] { ++done; }, "btn_click", nullptr, false);
    // This close must complete the interstitial's own action and leave the abandoned unlock alone.
    network.Close(AdFormat::Interstitial);
    Advance(1.0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(early, 0);

    // A second request replaces the pending one: only the newer unlock runs.
    network.LoadSucceeds(AdFormat::Rewarded);
    int second = 0;
    ads->ShowRewardVideo([&] { ++second; }, "next_question");
    network.Reward();
    network.Close(AdFormat::Rewarded);
    // Covers the 0.2 s between the reward and its grant, although the ad is closed already.
    Advance(0.3);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Placements("reward_ad").back(), "RewardedVideoAdDismissedEvent");
}

// A clip that never shows tells the user so, and its unlock is gone: not granted by a late
// reward event of the failed show, nor by the next interstitial closing.
TEST_F(AdsOrchestrationTest, ARewardedAdThatFailsToDisplaySaysSoAndUnlocksNothing) {
    LoadAll();
    ads->SetDone();
    int unlocked = 0;
    ads->ShowRewardVideo([&] { ++unlocked; }, "unlock_character");
    ASSERT_EQ(Shows(AdFormat::Rewarded), 1);
    // The failure comes without Displayed() before it, so the clip was never on screen.
    network.DisplayFails(AdFormat::Rewarded);
    EXPECT_EQ(device().Toasts(), (std::vector<std::string>{"Ads not ready yet!"}));
    EXPECT_FALSE(AdsManager::Static().ResumeFromAds) << "coming back later is not our ad's return";
    EXPECT_EQ(Placements("reward_ad").back(), "RewardedVideoAdShowFailedEvent");
    // The unlock was discarded with the failure, so this late event finds nothing to grant.
    network.Reward();
    Advance(0.5);
    int done = 0;
    ads->ShowAdUnit([&] { ++done; }, "btn_click", nullptr, true);
    network.Close(AdFormat::Interstitial);
    Advance(0.5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(unlocked, 0);

    // The next clip loads and grants its own unlock as usual.
    Advance(0.5);
    network.LoadSucceeds(AdFormat::Rewarded);
    // The same counter is used again: a total of 1 shows that this grant worked and that the
    // failed one did not come back with it.
    ads->ShowRewardVideo([&] { ++unlocked; }, "unlock_character");
    network.Displayed(AdFormat::Rewarded);
    network.Reward();
    network.Close(AdFormat::Rewarded);
    Advance(0.3);
    EXPECT_EQ(unlocked, 1);

    // A clip the network never puts up fails too, once the display watchdog gives up on it.
    Advance(0.6);
    network.LoadSucceeds(AdFormat::Rewarded);
    ads->ShowRewardVideo([&] { ++unlocked; }, "unlock_character");
    // Neither Displayed() nor DisplayFails() is called, so the manager has to give up by itself.
    Advance(AdsManager::kDisplayTimeoutSeconds + 0.1);
    // The list grows over the whole test: one message for each of the two clips that failed.
    EXPECT_EQ(device().Toasts(), (std::vector<std::string>{"Ads not ready yet!", "Ads not ready yet!"}));
    network.Reward();
    Advance(0.3);
    EXPECT_EQ(unlocked, 1);
}

TEST_F(AdsOrchestrationTest, FailedLoadsRetryWithDoublingBackOffThatASuccessResets) {
    // The request made after initialisation; each failure below adds one more.
    ASSERT_EQ(Loads(AdFormat::Interstitial), 1);
    // The wait after failure n is 2 to the power of n seconds, up to 64: the sixth failure reaches
    // 64 and the seventh stays there instead of going to 128.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (double seconds : expected) {
        SCOPED_TRACE(seconds);
        const int before = Loads(AdFormat::Interstitial);
        network.LoadFails(AdFormat::Interstitial);
        // Checks both sides of the deadline. For a wait of 8 s there is no request at 7.95 s and
        // exactly one at 8.05 s.
        Advance(seconds - 0.05);
        EXPECT_EQ(Loads(AdFormat::Interstitial), before);
        Advance(0.1);
        EXPECT_EQ(Loads(AdFormat::Interstitial), before + 1);
    }
    network.LoadSucceeds(AdFormat::Interstitial);
    // Back at zero, so the next failure would wait 2 s again.
    EXPECT_EQ(ads->interstitialRetryAttempt, 0);
    EXPECT_EQ(Placements("inter_ad").back(), "InterstitialAdLoadedEvent_TimeLoad_0");
}

TEST_F(AdsOrchestrationTest, AppOpenActionRunsOnceWhateverTheAdDoes) {
    struct Case {
        const char* name;
        std::function<void(platform::ScriptedAdNetwork&)> answer;
        double wait;
    };
    const Case cases[] = {
        {"closed", [](auto& n) { n.Displayed(AdFormat::AppOpen), n.Close(AdFormat::AppOpen); }, 0},
        {"failed to display", [](auto& n) { n.DisplayFails(AdFormat::AppOpen); }, 0},
        {"never answers", [](auto&) {}, AdsManager::kDisplayTimeoutSeconds + 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round shows an ad of its own, answering the request made after the previous one
        // ended.
        network.LoadSucceeds(AdFormat::AppOpen);
        int ran = 0;
        ads->ShowAOAAdIfReady([&] { ++ran; });
        // While the network is silent the action waits; it must not run on the mere offer.
        EXPECT_EQ(ran, 0);
        c.answer(network);
        Advance(c.wait);
        EXPECT_EQ(ran, 1);
        // A second close in the first case and a late one in the others; neither may run the
        // action again.
        network.Close(AdFormat::AppOpen);
        // Waits past the watchdog as well, since a timer left over from the finished show would
        // run the action a second time. It also leaves time to request the ad for the next round.
        Advance(AdsManager::kDisplayTimeoutSeconds + 1);
        EXPECT_EQ(ran, 1);
    }
}

TEST_F(AdsOrchestrationTest, ComingBackShowsAnAppOpenAdExceptAfterOurOwnAdsAndDuringStartUp) {
    LoadAll();
    // Pause(true) is the user leaving the app and Pause(false) the return, which is the moment an
    // app-open ad may show.
    engine().Pause(true);
    engine().Pause(false);
    EXPECT_EQ(Shows(AdFormat::AppOpen), 1);
    network.Displayed(AdFormat::AppOpen);
    network.Close(AdFormat::AppOpen);
    // An ad is ready from here on, so when none shows below, a rule kept it away and not a lack of
    // ads.
    network.LoadSucceeds(AdFormat::AppOpen);

    // Our interstitial pauses and resumes the app before it closes: no app-open ad then.
    ads->SetDone();
    // A null action is allowed: nothing has to follow this ad.
    ads->ShowAdUnit(nullptr, "btn_click", nullptr, false);
    engine().Pause(true);
    // The return comes before the ad's close, so the flag for our own ads is still set.
    engine().Pause(false);
    network.Close(AdFormat::Interstitial);
    EXPECT_EQ(Shows(AdFormat::AppOpen), 1);

    // Within 2 s of hiding the MREC, and while starting up, neither.
    remote->banner_type = 2;
    ads->ShowMRECsBottom();
    ads->HideMRECs();
    Advance(1.9);
    // 1.9 s after hiding is within the 2 s; the 0.2 s below make it 2.1 s, which leaves isStart as
    // the one thing holding the ad back.
    engine().Pause(false);
    EXPECT_EQ(Shows(AdFormat::AppOpen), 1);
    Advance(0.2);
    AdsManager::Static().isStart = true;
    engine().Pause(false);
    EXPECT_EQ(Shows(AdFormat::AppOpen), 1);
    AdsManager::Static().isStart = false;
    engine().Pause(false);
    // With every hindrance gone, the ad loaded earlier is shown at last.
    EXPECT_EQ(Shows(AdFormat::AppOpen), 2);
}

TEST_F(AdsOrchestrationTest, RevenueIsReportedTwiceWithItsSixParametersInOrder) {
    network.Revenue(AdFormat::Interstitial, 0.0042);
    const auto& events = analytics().Events();
    ASSERT_GE(events.size(), 2u);
    // Other events may come before them, so the two reports are taken from the end of the list.
    const auto& first = events[events.size() - 2];
    const auto& second = events.back();
    EXPECT_EQ(first.name, "ad_impression");
    EXPECT_EQ(second.name, "ad_impression_abi");
    // Comparing whole vectors checks names, order and types: the value has to be sent as a number
    // and not as text.
    const std::vector<platform::AnalyticsParameter> expected{{"ad_platform", BuiltInAdsSettings().mediationPlatform},
                                                             {"ad_source", std::string("Scripted")},
                                                             {"ad_unit_name", BuiltInAdsSettings().InterstitialAdUnitId},
                                                             {"ad_format", std::string("INTER")},
                                                             {"value", 0.0042},
                                                             {"currency", std::string("USD")}};
    EXPECT_EQ(first.parameters, expected);
    EXPECT_EQ(second.parameters, expected);
}

TEST_F(AdsOrchestrationTest, BannerAndMrecFollowTheBannerType) {
    Advance(3.0);  // the banner view is made 0.5 s and the MREC 2.5 s after initialisation
    ASSERT_TRUE(network.view(AdFormat::Banner).exists);
    ASSERT_TRUE(network.view(AdFormat::Mrec).exists);
    network.LoadSucceeds(AdFormat::Banner);
    struct Case {
        int bannerType;
        bool banner, mrec;
    };
    // Type 0 stands for the banner alone, types 1 and 2 for the MREC alone; the two are never
    // visible together.
    for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, true}}) {
        SCOPED_TRACE(c.bannerType);
        remote->banner_type = c.bannerType;
        // Both are hidden first, so that a view left over from the previous round cannot pass for
        // one shown in this round.
        ads->HideBanner();
        ads->HideMRECs();
        // Both are asked for every time, as a screen may do without knowing the type; banner_type
        // decides which one appears.
        ads->ShowBanner();
        ads->ShowMRECsBottom();
        EXPECT_EQ(network.view(AdFormat::Banner).visible, c.banner);
        EXPECT_EQ(network.view(AdFormat::Mrec).visible, c.mrec);
    }
}

}  // namespace
}  // namespace brondel
