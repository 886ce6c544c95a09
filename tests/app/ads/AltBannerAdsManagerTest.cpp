/*
 * Drives an AltBannerAdsManager against a scripted ad network, so loads fail or succeed and time
 * passes exactly when the test says so. Setup attaches the network before it creates the
 * component, and the checks then read the state the network recorded for the collapsible banner
 * view.
 */
#include <gtest/gtest.h>

#include "ads/AltBannerAdsManager.h"
#include "platform/services/scripted/ScriptedAdNetwork.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

using platform::AdFormat;

class AltBannerAdsManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        platform::AdNetwork::Of(engine()).SetBackend(&network);
        banner = &LoadScene().CreateObject("AltBannerAdsManager").AddComponent<AltBannerAdsManager>();
    }
    const platform::ScriptedAdNetwork::View& View() const { return network.view(AdFormat::CollapsibleBanner); }

    platform::ScriptedAdNetwork network;
    AltBannerAdsManager* banner = nullptr;
};

TEST_F(AltBannerAdsManagerTest, MakesOneHiddenViewAndRetriesFailedLoadsWithDoublingDelaysUpToAMinute) {
    ASSERT_TRUE(View().exists);
    EXPECT_FALSE(View().visible);  // nothing asks it to show
    EXPECT_FALSE(View().unitId.empty());
    EXPECT_EQ(View().loads, 1);
    // The delay is 2 to the power of the failure count, with the exponent held at 6: the third
    // failure in a row waits 8 s, the sixth 64 s and the seventh still 64 s.
    const double delays[] = {2, 4, 8, 16, 32, 64, 64};
    for (double delay : delays) {
        SCOPED_TRACE(delay);
        const int loads = View().loads;
        network.LoadFails(AdFormat::CollapsibleBanner);
        // For the 8 s delay the load count must be unchanged at 7.9 s and one higher at 8.1 s.
        Advance(delay - 0.1);
        EXPECT_EQ(View().loads, loads);
        Advance(0.2);
        EXPECT_EQ(View().loads, loads + 1);
    }
    EXPECT_EQ(View().creations, 1);  // later loads reuse the view
    EXPECT_TRUE(log().Contains("Banner view failed to load an ad with error : No fill"));

    // A load that succeeds resets the back-off.
    network.LoadSucceeds(AdFormat::CollapsibleBanner);
    EXPECT_EQ(banner->bannerRetryAttempt, 0);
    const int loads = View().loads;
    // Without the reset this failure would wait 64 s, so a reload within 2.1 s proves the count
    // started over.
    network.LoadFails(AdFormat::CollapsibleBanner);
    Advance(2.1);
    EXPECT_EQ(View().loads, loads + 1);

    banner->ShowBanner();
    EXPECT_TRUE(View().visible);
    banner->DestroyBanner();
    EXPECT_FALSE(View().exists);
    EXPECT_TRUE(log().Contains("Destroying banner ad."));
}

}  // namespace
}  // namespace brondel
