#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "ads/BannerAdsManager.h"
#include "ads/CloudServicesManager.h"
#include "ads/RemoteConfigControl.h"
#include "platform/services/scripted/ScriptedAdNetwork.h"
#include "platform/services/scripted/ScriptedRemoteConfig.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

using platform::AdFormat;
using platform::DependencyStatus;
using platform::FetchOutcome;
using platform::LastFetchStatus;

class RemoteConfigTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { Start(); }
    void Start() {
        platform::AdNetwork::Of(engine()).SetBackend(&ads);
        platform::RemoteConfig::Of(engine()).SetBackend(&remote);
        platform::Scene& scene = LoadScene();
        control = &scene.CreateObject("RemoteConfigControl").AddComponent<RemoteConfigControl>();
        manager = &scene.CreateObject("AdsManager").AddComponent<AdsManager>();
        banners = &scene.CreateObject("BannerAdsManager").AddComponent<BannerAdsManager>();
        services = &scene.CreateObject("CloudServicesManager").AddComponent<CloudServicesManager>();
        Frames(1);
    }
    void StartAgain() {
        Restart();
        Start();
    }
    // The services answer at once and the fetch ends with these values.
    void FetchSucceeds(std::map<std::string, platform::RemoteValue, std::less<>> values) {
        remote.AnswerDependencies(DependencyStatus::Available);
        ASSERT_TRUE(remote.fetchPending());
        remote.FinishFetch(FetchOutcome::Completed, {LastFetchStatus::Success, {}, {}, "12/24/2026 4:00:00 AM"}, std::move(values));
    }

    platform::ScriptedAdNetwork ads;
    platform::ScriptedRemoteConfig remote;
    RemoteConfigControl* control = nullptr;
    AdsManager* manager = nullptr;
    BannerAdsManager* banners = nullptr;
    CloudServicesManager* services = nullptr;
};

TEST_F(RemoteConfigTest, StartUpChecksOnceASecondAtMostSixtyTimesAndFetchesOnceReady) {
    EXPECT_EQ(remote.dependencyChecks(), 1);
    Advance(2.0);
    EXPECT_EQ(remote.dependencyChecks(), 3);  // a check a second, not waiting for the last
    remote.AnswerDependencies(DependencyStatus::UnavailableOther);
    EXPECT_FALSE(services->isInitialized);
    EXPECT_TRUE(log().Contains("UnavailableOther"));
    Advance(100.0);
    EXPECT_EQ(remote.dependencyChecks(), 60);
    EXPECT_EQ(remote.fetches(), 0);                          // given up: the stored settings stay in force
    remote.AnswerDependencies(DependencyStatus::Available);  // a late answer still hands over
    EXPECT_TRUE(services->isInitialized);
    EXPECT_EQ(remote.fetches(), 1);
    EXPECT_TRUE(control->IsServiceInitialized());
}

TEST_F(RemoteConfigTest, WithoutAFetchTheBuiltInDefaultsHold) {
    remote.AnswerDependencies(DependencyStatus::Available);
    remote.FinishFetch(FetchOutcome::Faulted, {LastFetchStatus::Failure, platform::FetchFailureReason::Error, {}, {}});
    EXPECT_TRUE(log().Contains("Fetch encountered an error."));
    EXPECT_TRUE(log().Contains("Fetch failed for unknown reason"));
    EXPECT_EQ(AdsIntervalSeconds(), 20);
    EXPECT_EQ(BannerType(), 0);
    EXPECT_EQ(CollapCappingSeconds(), 30);
    EXPECT_FALSE(control->isDataFetched);
    // Registered defaults carry the stored key names: "mrec_ley", not "mrec_key".
    EXPECT_EQ(platform::RemoteConfig::Of(engine()).GetString("mrec_ley"), BuiltInAdsSettings().mrecUnit);
    EXPECT_EQ(platform::RemoteConfig::Of(engine()).GetString("mrec_key"), "");
}

TEST_F(RemoteConfigTest, FetchedValuesDriveTheAdsNowAndAreTheDefaultsOfTheNextStart) {
    Advance(1.0);  // the collapsible banner is loaded and shown by its cycle
    ads.LoadSucceeds(AdFormat::CollapsibleBanner);
    banners->ReloadAdsView();
    ASSERT_TRUE(ads.view(AdFormat::CollapsibleBanner).visible);
    const std::string newCollapsible = "/1111111111,22222222222/333333333333";
    FetchSucceeds({{"ads_interval_android", 45.0},
                   {"banner_type", 1.0},
                   {"collap_capping", 12.0},
                   {"collap_key", newCollapsible},
                   {"banner_key", std::string()},
                   {"native_call", std::string("/9,9/9")}});
    EXPECT_TRUE(log().Contains("Remote data loaded and ready (last fetch time 12/24/2026 4:00:00 AM)."));
    EXPECT_EQ(remote.activations(), 1);
    EXPECT_EQ(AdsIntervalSeconds(), 45);
    EXPECT_EQ(BannerType(), 1);
    EXPECT_FALSE(ads.view(AdFormat::CollapsibleBanner).visible);  // banner type 1 hides both banners at once
    // An empty banner unit is stored empty and replaced by the built-in one in memory.
    EXPECT_EQ(settings().GetString("banner_key", "x"), "");
    EXPECT_EQ(manager->BannerAdUnitId, BuiltInAdsSettings().bannerUnit);
    // A missing "mrec_key" reads empty (its default is registered as "mrec_ley") and falls back.
    EXPECT_EQ(manager->MrecAdUnitId, BuiltInAdsSettings().mrecUnit);
    // The changed collapsible unit is loaded into a view made for it.
    EXPECT_EQ(ads.view(AdFormat::CollapsibleBanner).unitId, newCollapsible);
    EXPECT_EQ(banners->BannerAdUnitId, newCollapsible);

    StartAgain();  // before its own fetch, the next start runs on the stored values
    EXPECT_EQ(AdsIntervalSeconds(), 45);
    EXPECT_EQ(BannerType(), 1);
    EXPECT_EQ(CollapCappingSeconds(), 12);
    EXPECT_EQ(control->native_call, "/9,9/9");
    remote.AnswerDependencies(DependencyStatus::Available);
    EXPECT_EQ(platform::RemoteConfig::Of(engine()).GetDouble("ads_interval_android"), 45.0);
}

TEST_F(RemoteConfigTest, FetchReturningTheBuiltInCollapsibleUnitDoesNotReloadIt) {
    const int loads = ads.view(AdFormat::CollapsibleBanner).loads;
    FetchSucceeds({{"collap_key", BuiltInAdsSettings().collapsibleUnit}});
    EXPECT_EQ(ads.view(AdFormat::CollapsibleBanner).loads, loads);
    EXPECT_EQ(ads.view(AdFormat::CollapsibleBanner).creations, 1);
}

}  // namespace
}  // namespace brondel
