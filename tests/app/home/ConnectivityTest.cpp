/*
 * Checks what the app shows while the network is away: a strip that follows the reachability, and
 * an offline screen that opens when a guarded press is refused. A test sets the reachability or
 * the system banner, runs a frame so that the app notices, and then reads the panels, the hub's
 * current screen and the recorded intents. The button on either one opens the Wi-Fi settings
 * without closing what it sits on.
 */
#include <gtest/gtest.h>

#include "app/calls/CallAppFixture.h"
#include "calls/SetUpVoiceCall.h"
#include "calls/UIVoiceCall.h"
#include "home/NoInternetUI.h"
#include "home/PopupInternetConnection.h"
#include "platform/core/Log.h"

namespace brondel {
namespace {

using platform::NetworkReachability;

class ConnectivityTest : public testing::CallAppFixture {
protected:
    // Looked up on every call and dereferenced without a check, so the loaded scene must contain
    // the strip.
    PopupInternetConnection& Strip() { return *engine().FindObjectOfType<PopupInternetConnection>(); }
    NoInternetUI& Offline() { return *Hub().noInternetUI; }
    int WifiIntents() const { return Count("intent android.settings.WIFI_SETTINGS"); }
};

TEST_F(ConnectivityTest, TheStripFollowsTheNetworkWithinAFrameAndItsButtonLeavesItUp) {
    ASSERT_FALSE(Strip().panel->activeSelf());
    // Despite the variable's name the list mixes offline and online states. Carrier data counts as
    // online just as a local network does, so the strip goes shown, hidden, shown, hidden.
    for (auto offline : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                         NetworkReachability::NotReachable, NetworkReachability::ReachableViaLocalAreaNetwork}) {
        reachability().Set(offline);
        Frames(1);
        EXPECT_EQ(Strip().panel->activeSelf(), offline == NetworkReachability::NotReachable);
    }
    reachability().Set(NetworkReachability::NotReachable);
    Frames(1);
    Tap(Strip().btnOk);
    EXPECT_EQ(WifiIntents(), 1);
    EXPECT_TRUE(Strip().panel->activeSelf());
}

// A notification banner of the system lies where the strip does: the strip steps aside
// while it shows and comes back after, if still offline.
TEST_F(ConnectivityTest, TheStripStepsAsideForASystemBanner) {
    reachability().Set(NetworkReachability::NotReachable);
    Frames(1);
    ASSERT_TRUE(Strip().panel->activeSelf());
    device().SetNotificationBannerVisible(true);
    Frames(1);
    EXPECT_FALSE(Strip().panel->activeSelf());
    device().SetNotificationBannerVisible(false);
    Frames(1);
    EXPECT_TRUE(Strip().panel->activeSelf());
    // The banner arrives and the network returns within the same frame. When the banner leaves,
    // the strip must go by the network as it is now and not return merely because it was up
    // before.
    device().SetNotificationBannerVisible(true);
    reachability().Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    Frames(1);
    device().SetNotificationBannerVisible(false);
    Frames(1);
    EXPECT_FALSE(Strip().panel->activeSelf()) << "back online meanwhile";
}

TEST_F(ConnectivityTest, AGuardedPressOfflineOpensTheOfflineScreenWhichClosesWhenTheNetworkReturns) {
    reachability().Set(NetworkReachability::NotReachable);
    Frames(1);
    Tap(Home()->btnMessage);
    Advance(0.5);
    ASSERT_TRUE(Shown(Offline()));
    EXPECT_FALSE(Shown(Chats())) << "the press itself is refused";
    EXPECT_TRUE(Shown(*Home())) << "the screen under it stays";
    // The offline screen becomes the hub's current one although home stays visible beneath it;
    // closing it has to hand that place back to home.
    EXPECT_EQ(Hub().current.Get(), static_cast<UIBase*>(&Offline()));
    Tap(Offline().btnOK);
    EXPECT_EQ(WifiIntents(), 1);
    EXPECT_TRUE(Offline().isShow);
    Tap(Home()->btnMessage);  // a second refused press while it is up opens nothing more
    Advance(2.0);
    EXPECT_TRUE(Offline().isShow);
    // Without this count, a screen that closed and opened again on the second press would look the
    // same as one that stayed up.
    EXPECT_EQ(log().Count("Offline screen closed"), 0u);

    reachability().Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    Frames(1);
    // The flag drops in the frame that sees the network, while the alpha needs the fade and is
    // checked half a second later.
    EXPECT_FALSE(Offline().isShow);
    Advance(0.5);
    EXPECT_EQ(Offline().Group->alpha, 0.0f);
    EXPECT_TRUE(Shown(*Home()));
    EXPECT_EQ(Hub().current.Get(), static_cast<UIBase*>(Home()));
    EXPECT_EQ(log().Count("Offline screen closed; the ads are asked for again"), 1u);
}

TEST_F(ConnectivityTest, TheBackKeyClosesTheOfflineScreenWithoutABreak) {
    reachability().Set(NetworkReachability::NotReachable);
    Frames(1);
    Tap(Home()->btnMessage);
    Advance(0.5);
    ASSERT_TRUE(Offline().isShow);
    platform::Input& input = platform::Input::Of(engine());
    // Key down and key up get a frame each, so that the app sees one complete press. The network
    // is still away, which leaves the key as the only reason for the screen to close.
    input.InjectKeyDown(platform::KeyCode::Escape);
    Frames(1);
    input.InjectKeyUp(platform::KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(Offline().isShow);
    EXPECT_EQ(Hub().current.Get(), static_cast<UIBase*>(Home()));
}

// The strip stays up during a call, so every look of the in-call screen keeps its
// caller's name and timer below it.
TEST_F(ConnectivityTest, InACallTheStripLeavesTheCallersNameAndTimerClear) {
    reachability().Set(NetworkReachability::NotReachable);
    Frames(1);
    // The strip has to be active before it is measured, since its box is compared with the texts
    // below.
    ASSERT_TRUE(Strip().panel->activeInHierarchy());
    const Box strip = ScreenBox(*Strip().panel);
    const auto* looks = InCall().m_AppBackGround->gameObject().GetComponent<SetUpVoiceCall>();
    ASSERT_NE(looks, nullptr);
    // With an empty list the loop would check nothing and the test would still pass.
    ASSERT_FALSE(looks->UIList.empty());
    // Each look has its own name text, so all of them are measured and not just the one in use.
    for (const auto& look : looks->UIList) {
        SCOPED_TRACE(look->gameObject().name());
        EXPECT_FALSE(ScreenBox(look->nameText->gameObject()).Overlaps(strip));
    }
    EXPECT_FALSE(ScreenBox(InCall().timer->gameObject()).Overlaps(strip));
}

}  // namespace
}  // namespace brondel
