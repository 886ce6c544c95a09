#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "app/LoadingControl.h"
#include "platform/core/TreeDump.h"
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
    platform::Ref<platform::Slider> bar = loading->slider;
    Advance(6.25);
    EXPECT_EQ(ActiveScene(), "Loading");
    EXPECT_TRUE(AdsManager::Static().isStart);
    Advance(0.2);
    EXPECT_EQ(ActiveScene(), "ShowVideo");
    EXPECT_FALSE(AdsManager::Static().isStart);
    EXPECT_FALSE(bar);  // the loading scene is gone; its bar stood at 0.93 at the switch
}

TEST_F(StartupTest, BarFillsTowardsPointNineThreeAndNeverReachesItsEnd) {
    LoadScene("Loading");
    platform::Slider* bar = engine().FindObjectOfType<LoadingControl>()->slider.Get();
    float shown = 0.0f;
    const platform::Subscription watching = bar->onValueChanged.AddListener([&](float value) { shown = value; });
    Advance(0.2);
    EXPECT_EQ(shown, 0.0f);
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
    ASSERT_EQ(tree["scenes"].size(), 2u);
    std::vector<std::string> persistent;
    for (auto& object : tree["scenes"][1]["objects"]) persistent.push_back(object["name"]);
    EXPECT_EQ(persistent, (std::vector<std::string>{"MainThreadDispatcher", "Master", "AdsManager", "AnalyticsManager", "DataManager",
                                                     "FlashManager", "GloabalVirable"}));
    EXPECT_NE(AdsManager::instance(), nullptr);
    EXPECT_NE(AnalyticsManager::instance(), nullptr);
}

}  // namespace
}  // namespace brondel
