/*
 * Checks the ad manager when no ad can be shown: completions must still run, rewards must not, and
 * the grace period and the interval gate must change and persist as expected. SetUp gives each
 * test a fresh manager in the load scene, and the tests move time on with Advance or Frames.
 */
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/RemoteConfigControl.h"
#include "app/LoadSceneController.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

class AdsManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { ads = &LoadScene().CreateObject("AdsManager").AddComponent<AdsManager>(); }
    AdsManager* ads = nullptr;
};

TEST_F(AdsManagerTest, InterstitialBreakRunsItsCompletionAtOnceAndOnceWhateverThePacing) {
    struct Case {
        const char* name;
        bool graceOver;
        bool intervalOpen;
        bool ignoreInterval;
    };
    const Case cases[] = {{"grace period", false, true, false},
                          {"interval closed", true, false, false},
                          {"interval ignored", true, false, true},
                          {"nothing loaded", true, true, false}};
    // The cases share one manager and nothing takes SetDone back, so the grace period case has to
    // come first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.graceOver) ads->SetDone();
        ads->doneAdsInterval = c.intervalOpen;
        int done = 0, hasAd = 0;
        ads->ShowAdUnit([&] { ++done; }, "btn_click", [&] { ++hasAd; }, c.ignoreInterval);
        EXPECT_EQ(done, 1);
        // A completion also queued for later would run within these thirty seconds and raise the
        // count to 2.
        Advance(30.0);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(hasAd, 0);
        EXPECT_EQ(AdsManager::Static().forceAdsPosition, "btn_click");
    }
    EXPECT_TRUE(log().Contains("miss time"));
}

TEST_F(AdsManagerTest, RewardWithNoAdReadyShowsTheMessagesAndNeverRuns) {
    bool rewarded = false;
    ads->ShowRewardVideo([&] { rewarded = true; }, "next_question");
    EXPECT_EQ(device().Toasts(), (std::vector<std::string>{"Ads not ready yet!"}));
    reachability().Set(platform::NetworkReachability::NotReachable);
    ads->ShowRewardVideo([&] { rewarded = true; }, "");
    // The toasts accumulate: the first is from the call made online, and the offline call adds the
    // other two.
    EXPECT_EQ(device().Toasts(), (std::vector<std::string>{"Ads not ready yet!", "Ads not ready yet!", "No internet connection!"}));
    Advance(5.0);
    EXPECT_FALSE(rewarded);
}

TEST_F(AdsManagerTest, AppOpenWithNoAdRunsTheActionSynchronously) {
    bool ran = false;
    ads->ShowAOAAdIfReady([&] { ran = true; });
    EXPECT_TRUE(ran);
    ads->ShowAOAAdIfReady(nullptr);  // an empty action is allowed
}

TEST_F(AdsManagerTest, GraceEndsOnceAndIsStoredForGood) {
    EXPECT_FALSE(ads->IsDone());
    ads->SetDone();
    ads->SetDone();
    EXPECT_TRUE(ads->IsDone());
    EXPECT_FALSE(settings().IsDirty());  // written through at once
    Restart();
    EXPECT_TRUE(settings().HasKey("done_ads"));
}

TEST_F(AdsManagerTest, IntervalGateOpensAgainAfterItsRealTimeSeconds) {
    ads->SetAdsInterval();
    EXPECT_FALSE(ads->CanShowInterAds());
    // The checks at 19.9 and 20.1 seconds bracket the moment the gate opens.
    Advance(19.9);
    EXPECT_FALSE(ads->CanShowInterAds());
    Advance(0.2);
    EXPECT_TRUE(ads->CanShowInterAds());
}

TEST_F(AdsManagerTest, ShowRateStoredBeforeStartEndsTheGracePeriod) {
    settings().SetInt("show_rate", 1);
    Restart();
    // Created after the restart, so this manager starts with `show_rate` already stored.
    auto& second = LoadScene().CreateObject("AdsManager").AddComponent<AdsManager>();
    EXPECT_TRUE(second.IsDone());
}

TEST_F(AdsManagerTest, SceneButtonMarksGraceAndItsKeyEvenWithoutAnAdAndLoadsTheScene) {
    // MRECs are in use only when the remote settings ask for them.
    engine().CreateObject("RemoteConfigControl").AddComponent<RemoteConfigControl>().banner_type = 2;
    engine().Scenes().Register("Sliding", nullptr);
    auto& button = engine().CreateObject("Button").AddComponent<LoadSceneController>();
    button.sceneName = "Sliding";
    button.LoadScene();
    // The stored marks must be there as soon as the call returns; the active scene is checked only
    // after a frame has run.
    EXPECT_TRUE(settings().HasKey("done_ads"));
    EXPECT_EQ(settings().GetInt("Sliding"), 1);
    EXPECT_TRUE(ads->isMRecShowing);
    Frames(1);
    EXPECT_EQ(engine().Scenes().ActiveScene()->name(), "Sliding");
}

}  // namespace
}  // namespace brondel
