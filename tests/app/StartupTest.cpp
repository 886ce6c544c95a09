/*
 * Runs the app's own scenes from Loading to ShowVideo and checks the hand-off between them: when
 * it happens, what the bar shows, which services live on and that an app-open ad cannot hold it
 * up. The tests move time with Advance(), so their figures are seconds since the Loading scene was
 * loaded. AdsManager::Static().isStart is set during loading and cleared by the time ShowVideo is
 * active.
 */
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "app/LoadingControl.h"
#include "platform/core/TreeDump.h"
#include "platform/services/scripted/ScriptedAdNetwork.h"
#include "platform/ui/Slider.h"
#include "scenes/SceneList.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

class StartupTest : public testing_support::EngineFixture {
protected:
    void RegisterScenes(platform::SceneManager& scenes) override { brondel::RegisterScenes(scenes); }
    std::string ActiveScene() { return engine().Scenes().ActiveScene()->name(); }
};

TEST_F(StartupTest, ContentSceneAppearsOnlyAfterTheSixSecondBarAndTheHandOff) {
    LoadScene("Loading");
    auto* loading = engine().FindObjectOfType<LoadingControl>();
    ASSERT_NE(loading, nullptr);
    // A Ref and not a raw pointer: it turns false once the slider is destroyed, which the last
    // check relies on.
    platform::Ref<platform::Slider> bar = loading->slider;
    Advance(6.25);
    EXPECT_EQ(ActiveScene(), "Loading");
    EXPECT_TRUE(AdsManager::Static().isStart);
    // 6.25 + 0.2 = 6.45 s, so the switch has to fall within these 0.2 s.
    Advance(0.2);
    EXPECT_EQ(ActiveScene(), "ShowVideo");
    EXPECT_FALSE(AdsManager::Static().isStart);
    EXPECT_FALSE(bar);  // the loading scene is gone; its bar stood at 0.93 at the switch
}

TEST_F(StartupTest, BarFillsTowardsPointNineThreeAndNeverReachesItsEnd) {
    LoadScene("Loading");
    platform::Slider* bar = engine().FindObjectOfType<LoadingControl>()->slider.Get();
    float shown = 0.0f;
    // Each value is copied out because the bar no longer exists when the last one is checked.
    const platform::Subscription watching = bar->onValueChanged.AddListener([&](float value) { shown = value; });
    Advance(0.2);
    EXPECT_EQ(shown, 0.0f);
    // At 3.2 s the bar is past half but still moving; the steps add up to 7.2 s, well after the
    // switch.
    Advance(3.0);
    EXPECT_GT(shown, 0.5f);
    Advance(4.0);  // the loading scene and its bar are gone by now
    EXPECT_EQ(shown, 0.93f);
}

TEST_F(StartupTest, PersistentServicesSurviveTheSwitchAndAreNotDuplicated) {
    LoadScene("Loading");
    Advance(7.0);
    ASSERT_EQ(ActiveScene(), "ShowVideo");
    auto tree = platform::DumpTree(engine());
    // One entry is the active scene and the other, at index 1, holds the objects that survive
    // scene changes.
    ASSERT_EQ(tree["scenes"].size(), 2u);
    std::vector<std::string> persistent;
    for (auto& object : tree["scenes"][1]["objects"]) persistent.push_back(object["name"]);
    // The whole list is compared in order, so a service that is duplicated, lost or created at
    // another point fails here.
    EXPECT_EQ(persistent, (std::vector<std::string>{"MainThreadDispatcher", "Master", "RemoteConfigControl", "AnalyticsManager",
                                                    "AdsManager", "BannerAdsManager", "CloudServicesManager", "DataManager", "FlashManager",
                                                    "NotificationManager", "GloabalVirable", "SoundManager", "BottomNavControl"}));
    EXPECT_NE(AdsManager::instance(), nullptr);
    EXPECT_NE(AnalyticsManager::instance(), nullptr);
}

TEST_F(StartupTest, HandOffCompletesWhateverTheAppOpenAdDoes) {
    using platform::AdFormat;
    struct Case {
        const char* name;
        bool loads;
        std::function<void(platform::ScriptedAdNetwork&)> answer;
        double waitAfterOffer;
    };
    const Case cases[] = {
        {"no ad loaded", false, [](auto&) {}, 0.1},
        {"shown and closed", true, [](auto& n) { n.Displayed(AdFormat::AppOpen), n.Close(AdFormat::AppOpen); }, 0.1},
        {"failed to display", true, [](auto& n) { n.DisplayFails(AdFormat::AppOpen); }, 0.1},
        {"never answering", true, [](auto&) {}, AdsManager::kDisplayTimeoutSeconds + 0.2},
    };
    // One network per run; each run ends with a restart, so no engine keeps a network past it.
    platform::ScriptedAdNetwork networks[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        platform::ScriptedAdNetwork& network = networks[i];
        // Set before the scene loads, so that the ads manager starts on this network.
        platform::AdNetwork::Of(engine()).SetBackend(&network);
        LoadScene("Loading");
        Advance(0.1);
        // Initialisation comes first, because the ad is not requested before it; the load can be
        // answered after that.
        network.CompleteInitialization();
        if (c.loads) network.LoadSucceeds(AdFormat::AppOpen);
        // 0.1 + 6.0 = 6.1 s, just short of the offer; the next step ends at 6.4 s, just past it.
        Advance(6.0);
        EXPECT_EQ(ActiveScene(), "Loading");
        Advance(0.3);  // the ad is offered at 6.25 s
        EXPECT_EQ(network.format(AdFormat::AppOpen).shows, c.loads ? 1 : 0);
        c.answer(network);
        // When the network never answers, the wait runs 0.2 s past the display timeout, so the
        // manager's own watchdog has to finish the hand-off.
        Advance(c.waitAfterOffer);
        EXPECT_EQ(ActiveScene(), "ShowVideo");
        EXPECT_FALSE(AdsManager::Static().isStart);
        Restart();
    }
}

}  // namespace
}  // namespace brondel
