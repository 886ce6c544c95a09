#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/BannerAdsManager.h"
#include "ads/CharacterItemNativeAds.h"
#include "ads/NativeAdsAdLoader.h"
#include "ads/PopupLoadInter.h"
#include "ads/RemoteConfigControl.h"
#include "ads/ScreenAds.h"
#include "platform/services/scripted/ScriptedAdNetwork.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/UIBase.h"

namespace brondel {
namespace {

using platform::AdFormat;

// A UIBase with nothing added, so a test can fill in its group, native key and row list by hand.
class ListScreen : public UIBase {
    DECLARE_COMPONENT("Test.ListScreen")
};

class BannerAndNativeTest : public testing_support::EngineFixture {
protected:
    // The network is attached before any component exists and completes its initialization after
    // all three do, so none of them can miss that event.
    void SetUp() override {
        platform::AdNetwork::Of(engine()).SetBackend(&network);
        platform::Scene& scene = LoadScene();
        remote = &scene.CreateObject("RemoteConfigControl").AddComponent<RemoteConfigControl>();
        ads = &scene.CreateObject("AdsManager").AddComponent<AdsManager>();
        banners = &scene.CreateObject("BannerAdsManager").AddComponent<BannerAdsManager>();
        network.CompleteInitialization();
        Advance(1.0);  // the mediation banner view is made 0.5 s after initialisation
    }
    bool Collapsible() const { return network.view(AdFormat::CollapsibleBanner).visible; }
    bool Mediation() const { return network.view(AdFormat::Banner).visible; }

    platform::ScriptedAdNetwork network;
    RemoteConfigControl* remote = nullptr;
    AdsManager* ads = nullptr;
    BannerAdsManager* banners = nullptr;
};

TEST_F(BannerAndNativeTest, BannersTakeTurnsSixSecondsCollapsibleThenTheCappingOfTheMediationBanner) {
    network.LoadSucceeds(AdFormat::Banner);
    network.LoadSucceeds(AdFormat::CollapsibleBanner);
    banners->ReloadAdsView();
    struct Phase {
        double after;
        bool collapsible, mediation;
    };
    // From the ask: collapsible for 6 s, mediation for 30 s, and again.
    const Phase phases[] = {{0.0, true, false},  {5.9, true, false},  {6.1, false, true},
                            {35.9, false, true}, {36.2, true, false}, {42.2, false, true}};
    double at = 0;
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.after);
        Advance(phase.after - at);
        at = phase.after;
        EXPECT_EQ(Collapsible(), phase.collapsible);
        EXPECT_EQ(Mediation(), phase.mediation);
    }
    // A screen that opens in the mediation turn restarts the cycle with the collapsible one.
    banners->ReloadAdsView();
    EXPECT_TRUE(Collapsible());
    EXPECT_FALSE(Mediation());
    Advance(5.9);
    EXPECT_TRUE(Collapsible());

    remote->banner_type = 1;  // MRECs only: the next turn ends the cycle
    banners->HideBanner();
    ads->HideBanner();
    banners->ReloadAdsView();
    Advance(40.0);
    EXPECT_FALSE(Collapsible());
    EXPECT_FALSE(Mediation());
}

// While the scene says a call is up, the opened banner folds: once when the call comes,
// and again for each fresh ad that loads meanwhile (a load opens it large); otherwise the
// banner is left as the network opens it.
TEST_F(BannerAndNativeTest, TheCollapsibleBannerIsFoldedForAsLongAsTheSceneAsks) {
    bool callUp = false;
    banners->keepFolded = [&] { return callUp; };
    auto folds = [&] { return network.view(AdFormat::CollapsibleBanner).collapses; };
    network.LoadSucceeds(AdFormat::CollapsibleBanner);
    banners->ReloadAdsView();
    Frames(2);
    EXPECT_EQ(folds(), 0);
    callUp = true;
    Frames(3);
    EXPECT_EQ(folds(), 1) << "folded once when the call came, not every frame";
    network.LoadSucceeds(AdFormat::CollapsibleBanner);
    EXPECT_EQ(folds(), 2) << "a fresh ad during the call";
    callUp = false;
    Frames(1);
    network.LoadSucceeds(AdFormat::CollapsibleBanner);
    Frames(1);
    EXPECT_EQ(folds(), 2);
    callUp = true;
    Frames(1);
    EXPECT_EQ(folds(), 3) << "the next call folds it again";
}

TEST_F(BannerAndNativeTest, CollapsibleRevenueIsReportedInDollarsFromMicros) {
    platform::AdEvent paid;
    paid.kind = platform::AdEventKind::RevenuePaid;
    paid.format = AdFormat::CollapsibleBanner;
    // The amount is the 1500 in micros, and 1500 / 1,000,000 = 0.0015 dollars is what the event
    // below must carry. The 0.0 before it must not be reported as the value.
    paid.info = {"HouseAds", "unit", "BANNER", 0.0, 1500, "HouseAdsAdapter"};
    network.Emit(paid);
    const auto& event = analytics().Events().back();
    EXPECT_EQ(event.name, "ad_impression_abi");
    ASSERT_EQ(event.parameters.size(), 6u);
    EXPECT_EQ(event.parameters[0], (platform::AnalyticsParameter{"ad_platform", std::string("HouseAdsAdapter")}));
    // The reported unit is the manager's own BannerAdUnitId, not the "unit" text that came with
    // the network's event.
    EXPECT_EQ(event.parameters[2], (platform::AnalyticsParameter{"ad_unit_name", banners->BannerAdUnitId}));
    EXPECT_EQ(event.parameters[4], (platform::AnalyticsParameter{"value", 0.0015}));
}

TEST_F(BannerAndNativeTest, NativeAdsFillTheRowsOneByOneOnceTheScreenIsShownAndStopWhenFull) {
    platform::Scene& scene = *engine().Scenes().ActiveScene();
    platform::GameObject& screenObject = scene.CreateObject("ListScreen");
    auto& screen = screenObject.AddComponent<ListScreen>();
    auto& group = screenObject.AddComponent<platform::CanvasGroup>();
    group.alpha = 0.5f;  // still fading in
    screen.Group = group.SelfRef<platform::CanvasGroup>();
    std::vector<CharacterItemNativeAds*> rows;
    for (int i = 0; i < 3; ++i) {
        platform::GameObject& rowObject = scene.CreateObject("NativeRow" + std::to_string(i), &screenObject);
        auto& row = rowObject.AddComponent<CharacterItemNativeAds>();
        row.headline = scene.CreateObject("headline", &rowObject).AddComponent<platform::Text>().SelfRef<platform::Text>();
        row.bigIcon = scene.CreateObject("bigIcon", &rowObject).AddComponent<platform::Image>().SelfRef<platform::Image>();
        row.load = scene.CreateObject("load", &rowObject).SelfRef();
        rowObject.SetActive(false);  // an empty row stays hidden
        AdSlots::DeclareNativeRow(screen, rowObject);
        rows.push_back(&row);
    }
    auto& loader = scene.CreateObject("Loader").AddComponent<NativeAdsAdLoader>();
    loader.screenCallList = screen.SelfRef<UIBase>();
    loader.idNative = "/1,2/3";
    Frames(1);
    ASSERT_EQ(network.pendingNative().size(), 1u);
    EXPECT_EQ(network.pendingNative().begin()->second, "/1,2/3");

    std::vector<uint64_t> requests;
    auto answer = [&](int n) {
        ASSERT_EQ(network.pendingNative().size(), 1u);
        requests.push_back(network.pendingNative().begin()->first);
        network.NativeLoaded(network.pendingNative().begin()->first, {"Headline " + std::to_string(n), "Brondel", "Call",
                                                                      "pictures/ui/logo.png", "pictures/ui/icon_ad_choices.png"});
    };
    answer(0);
    Frames(3);
    EXPECT_FALSE(rows[0]->gameObject().activeSelf());  // placed only once the screen is fully shown
    group.alpha = 1.0f;
    Frames(1);
    EXPECT_TRUE(rows[0]->isShowing);
    EXPECT_EQ(rows[0]->headline->text, "Headline 0");
    EXPECT_EQ(rows[0]->bigIcon->sprite, "pictures/ui/logo.png");
    EXPECT_TRUE(network.pendingNative().empty());
    Advance(0.12);  // the next request 0.1 s after placing
    answer(1);
    Advance(0.12);
    answer(2);
    Advance(0.12);
    answer(3);  // every row is filled: this one is dropped and nothing more is asked
    Advance(5.0);
    EXPECT_TRUE(network.pendingNative().empty());
    EXPECT_EQ(rows[2]->headline->text, "Headline 2");
    // A press on a row is a click on the ad it shows, not on the last one loaded.
    rows[1]->OnClick();
    EXPECT_EQ(network.nativeClicks(), std::vector<uint64_t>{requests[1]});

    // A filled row shows again when its screen reopens; failures retry after 2, 4, 8 s.
    rows[1]->gameObject().SetActive(false);
    rows[1]->CheckActive();
    EXPECT_TRUE(rows[1]->gameObject().activeSelf());
}

// The character list puts a catalogue's ad slot under a group and its every-fourth rows
// under the list itself: the rows fill in the order the list declared them, not in the
// order they sit in the tree, and never a row of another screen or one destroyed since.
TEST_F(BannerAndNativeTest, NativeRowsFillInTheOrderTheirScreenDeclaredThem) {
    platform::Scene& scene = *engine().Scenes().ActiveScene();
    auto screen = [&](const char* name) -> ListScreen& {
        platform::GameObject& object = scene.CreateObject(name);
        auto& list = object.AddComponent<ListScreen>();
        list.Group = object.AddComponent<platform::CanvasGroup>().SelfRef<platform::CanvasGroup>();
        return list;
    };
    auto row = [&](platform::GameObject& parent, const char* name) -> CharacterItemNativeAds& {
        platform::GameObject& object = scene.CreateObject(name, &parent);
        auto& ad = object.AddComponent<CharacterItemNativeAds>();
        ad.headline = scene.CreateObject("headline", &object).AddComponent<platform::Text>().SelfRef<platform::Text>();
        ad.load = scene.CreateObject("load", &object).SelfRef();
        object.SetActive(false);
        return ad;
    };
    ListScreen& characters = screen("Characters");
    ListScreen& chats = screen("Chats");
    CharacterItemNativeAds& inList = row(characters.gameObject(), "InList");
    CharacterItemNativeAds& gone = row(characters.gameObject(), "Gone");
    CharacterItemNativeAds& inGroup = row(scene.CreateObject("Group", &characters.gameObject()), "InGroup");
    CharacterItemNativeAds& otherScreen = row(chats.gameObject(), "OtherScreen");
    AdSlots::DeclareNativeRow(characters, gone.gameObject());
    AdSlots::DeclareNativeRow(characters, inGroup.gameObject());
    AdSlots::DeclareNativeRow(chats, otherScreen.gameObject());
    AdSlots::DeclareNativeRow(characters, inList.gameObject());
    engine().DestroyImmediate(gone.gameObject());
    ASSERT_EQ(AdSlots::NativeRowsOf(characters).size(), 2u);

    auto& loader = scene.CreateObject("Loader").AddComponent<NativeAdsAdLoader>();
    loader.screenCallList = characters.SelfRef<UIBase>();
    Frames(1);
    for (const char* headline : {"First", "Second"}) {
        ASSERT_EQ(network.pendingNative().size(), 1u);
        network.NativeLoaded(network.pendingNative().begin()->first, {headline, "Brondel", "Call", "", ""});
        Advance(0.12);
    }
    EXPECT_EQ(inGroup.headline->text, "First");
    EXPECT_EQ(inList.headline->text, "Second");
    EXPECT_TRUE(otherScreen.WaitsForAd());

    // The sheet that shows at once hides its rows on closing and brings back the filled ones.
    AdSlots::HideNativeRows(characters);
    EXPECT_FALSE(inGroup.gameObject().activeSelf());
    AdSlots::Reopened(characters);
    EXPECT_TRUE(inGroup.gameObject().activeSelf());
    EXPECT_TRUE(inList.gameObject().activeSelf());
    AdSlots::Reopened(chats);
    EXPECT_FALSE(otherScreen.gameObject().activeSelf());  // never had an ad
}

TEST_F(BannerAndNativeTest, AScreenSlotRestartsTheBannerTurnsAndShowsFilledRowsEachTimeTheScreenOpens) {
    network.LoadSucceeds(AdFormat::Banner);
    network.LoadSucceeds(AdFormat::CollapsibleBanner);
    banners->ReloadAdsView();
    Advance(7.0);
    ASSERT_TRUE(Mediation());  // the mediation turn of the cycle

    platform::Scene& scene = *engine().Scenes().ActiveScene();
    platform::GameObject& screenObject = scene.CreateObject("ListScreen");
    auto& screen = screenObject.AddComponent<ListScreen>();
    auto& group = screenObject.AddComponent<platform::CanvasGroup>();
    group.alpha = 0.0f;
    screen.Group = group.SelfRef<platform::CanvasGroup>();
    platform::GameObject& rowObject = scene.CreateObject("NativeRow", &screenObject);
    auto& row = rowObject.AddComponent<CharacterItemNativeAds>();
    row.hasAd = true;  // filled earlier, hidden when the screen closed
    rowObject.SetActive(false);
    AdSlots::DeclareNativeRow(screen, rowObject);
    auto& slot = scene.CreateObject("ListScreenAds").AddComponent<ScreenAds>();
    slot.screen = screen.SelfRef<UIBase>();
    Frames(2);
    EXPECT_TRUE(Mediation());
    EXPECT_FALSE(rowObject.activeSelf());

    group.alpha = 0.3f;  // the fade in starts: the screen opens
    Frames(1);
    EXPECT_TRUE(Collapsible());
    EXPECT_FALSE(Mediation());
    EXPECT_TRUE(rowObject.activeSelf());
    // Staying open does not restart the turns every frame.
    group.alpha = 1.0f;
    Advance(6.5);
    EXPECT_TRUE(Mediation());
    // Closed and opened again: a new start.
    group.alpha = 0.0f;
    Frames(1);
    group.alpha = 0.5f;
    Frames(1);
    EXPECT_TRUE(Collapsible());
}

TEST_F(BannerAndNativeTest, NativeLoadFailuresRetryAfterFourThenEightSeconds) {
    platform::Scene& scene = *engine().Scenes().ActiveScene();
    auto& screen = scene.CreateObject("ListScreen").AddComponent<ListScreen>();
    scene.CreateObject("Loader").AddComponent<NativeAdsAdLoader>().screenCallList = screen.SelfRef<UIBase>();
    Frames(1);
    // The wait doubles once, from 4 to 8 s, and then stays at 8, which the repeated last value
    // checks. For the first failure nothing may be pending at 3.95 s, and the next pass needs a
    // new request at 4.05 s.
    for (double delay : {4.0, 8.0, 8.0}) {
        SCOPED_TRACE(delay);
        ASSERT_EQ(network.pendingNative().size(), 1u);
        network.NativeFails(network.pendingNative().begin()->first);  // an empty unit fails too
        Advance(delay - 0.05);
        EXPECT_TRUE(network.pendingNative().empty());
        Advance(0.1);
    }
    // The last delay has no following pass to confirm its retry, so it is checked here.
    EXPECT_EQ(network.pendingNative().size(), 1u);
}

TEST_F(BannerAndNativeTest, LoadingAdPopupWaitsASecondOnlyAfterTheGracePeriod) {
    platform::Scene& scene = *engine().Scenes().ActiveScene();
    platform::GameObject& popupObject = scene.CreateObject("PopupLoadInter");
    auto& popup = popupObject.AddComponent<PopupLoadInter>();
    auto& group = popupObject.AddComponent<platform::CanvasGroup>();
    popup.canvasGroup = group.SelfRef<platform::CanvasGroup>();
    platform::GameObject& content = scene.CreateObject("content", &popupObject);
    popup.content = content.SelfRef();
    group.alpha = 0;
    int ran = 0;
    // The completion runs whether or not an interstitial could be shown, so ran counts finished
    // requests and not ads seen.
    auto request = [&] { ads->ShowAdUnit([&] { ++ran; }, "drawing_click", nullptr, false); };

    popup.ShowLoadAds(request);
    EXPECT_EQ(ran, 1);  // grace period: at once, without the panel
    EXPECT_FALSE(content.activeSelf());

    // Ends the grace period, so the same request now takes the path through the panel and its
    // one-second wait.
    ads->SetDone();
    popup.ShowLoadAds(request);
    EXPECT_TRUE(content.activeSelf());
    EXPECT_EQ(group.alpha, 1.0f);
    // Together with the 0.1 s below this brackets the wait: the request must not have run at 0.95
    // s and must have run by 1.05 s.
    Advance(0.95);
    EXPECT_EQ(ran, 1);
    Advance(0.1);
    EXPECT_EQ(ran, 2);  // no interstitial loaded: done, and the popup hidden at once
    EXPECT_EQ(group.alpha, 0.0f);
}

}  // namespace
}  // namespace brondel
