/*
 * Checks the usage and ad event facade from the call down to what is kept of it: an event list in
 * memory and a file with one JSON object per line. Tests call the facade, then read the newest
 * event, the whole list or the parsed file. Others swap the backend for one that cannot write or
 * that throws, and check that the caller goes on. The last two cover a second facade in the scene
 * and an ad request made with and without a facade. A backend is handed over as a plain pointer,
 * so tests that install a local one replace it before they return.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "platform/core/Engine.h"
#include "platform/services/jsonl/JsonlAnalytics.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

using platform::AnalyticsParameter;
using Parameters = std::vector<AnalyticsParameter>;

class AnalyticsTest : public testing_support::EngineFixture {
protected:
    // A scene has to be loaded before the facade's object is created. The second scene is there
    // for the test that changes scenes.
    void SetUp() override {
        engine().Scenes().Register("A", nullptr);
        engine().Scenes().Register("B", nullptr);
        LoadScene("A");
        manager = &engine().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    }
    // Needs at least one recorded event: back() on an empty list is undefined.
    const platform::AnalyticsEvent& Last() { return analytics().Events().back(); }
    // Parses each line by itself, so an event spread over two lines throws and fails the test. A
    // missing file gives an empty list, since the first getline fails.
    std::vector<nlohmann::json> FileLines() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(analytics().FilePath());
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // Owned by the engine, so the pointer is stale once its object is destroyed.
    AnalyticsManager* manager = nullptr;
};

// A placement brings both parameters, even with an empty error. Without one, the error decides:
// empty gives a single blank placement, anything else gives an event with no parameters.
TEST_F(AnalyticsTest, AdEventParametersDependOnWhichOfPlacementAndErrorAreGiven) {
    struct Case {
        const char* name;
        std::string placement, error;
        Parameters expected;
    };
    const Case cases[] = {
        {"placement and error", "banner_load_fail", "No fill", {{"placement", "banner_load_fail"}, {"error", "No fill"}}},
        {"placement only: empty error kept", "InterstitialAdClosedEvent", "", {{"placement", "InterstitialAdClosedEvent"}, {"error", ""}}},
        {"neither: an empty placement", "", "", {{"placement", ""}}},
        {"error only: no parameters at all", "", "timeout", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->LogAdsEvent("banner_ad", c.placement, c.error);
        EXPECT_EQ(Last().name, "banner_ad");
        EXPECT_EQ(Last().parameters, c.expected);
    }
    // One event per case: the error-only call still records its event, just with an empty
    // parameter list.
    EXPECT_EQ(analytics().Events().size(), std::size(cases));
}

TEST_F(AnalyticsTest, UsageEventsCarryTheirNamedParameters) {
    struct Case {
        const char* name;
        std::function<void()> log;
        std::string event;
        Parameters expected;
    };
    const Case cases[] = {
        {"mode", [&] { manager->LogModeEvent("video_call"); }, "mode_play", {{"mode", "video_call"}}},
        {"selection names its parameter after the mode",
         [&] { manager->LogSlecetItemEvents("chat", "Brondel"); },
         "char_selected",
         {{"chat", "Brondel"}}},
        {"reset chat", [&] { manager->LogResetChatEvent("Quillon"); }, "reset_chat", {{"character", "Quillon"}}},
        {"level", [&] { manager->LogLevelEvent("7"); }, "level_play", {{"level", "7"}}},
        {"check point ignores the step", [&] { manager->LogEventCheckPoint("tutorial_done", 3); }, "tutorial_done", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.log();
        EXPECT_EQ(Last().name, c.event);
        EXPECT_EQ(Last().parameters, c.expected);
    }
    // The level text follows the prefix directly, so level 7 ends the line as LEVEL7.
    EXPECT_TRUE(log().Contains("================= LEVEL7"));
}

// The missing file also shows that starting up creates none: it appears with the first event at
// the earliest.
TEST_F(AnalyticsTest, AnEmptyLevelLogsNothing) {
    manager->LogLevelEvent("");
    EXPECT_TRUE(analytics().Events().empty());
    EXPECT_FALSE(log().Contains("================= LEVEL"));
    EXPECT_FALSE(std::filesystem::exists(analytics().FilePath()));
}

TEST_F(AnalyticsTest, EachEventIsOneJsonLineWithTypedParametersAndTheVirtualTime) {
    Advance(1.5);
    manager->LogModeEvent("guess");
    Advance(0.5);
    // Goes past the facade, whose calls here pass only text, to reach the double and integer
    // types. The explicit int64_t picks the type written as "long".
    platform::Analytics::Of(engine()).LogEvent("ad_impression", {{"ad_source", "sim"}, {"value", 0.0125}, {"count", int64_t{3}}});
    manager->LogAdsEvent("inter_ad", "", "failed");

    const std::vector<nlohmann::json> lines = FileLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "mode_play");
    EXPECT_EQ(lines[0]["parameters"], nlohmann::json::parse(R"([{"name":"mode","type":"string","value":"guess"}])"));
    // The tolerance allows a small difference between the time asked for and the time stamped.
    EXPECT_NEAR(lines[0]["time"].get<double>(), 1.5, 0.02);
    EXPECT_EQ(lines[1]["parameters"][1], (nlohmann::json{{"name", "value"}, {"type", "double"}, {"value", 0.0125}}));
    // The JSON library treats 3 and 3.0 as equal, so the type member is what tells an integer from
    // a double here.
    EXPECT_EQ(lines[1]["parameters"][2], (nlohmann::json{{"name", "count"}, {"type", "long"}, {"value", 3}}));
    EXPECT_GT(lines[1]["time"].get<double>(), lines[0]["time"].get<double>());
    // No time passes between the second and third events, so their stamps must match exactly. An
    // event without parameters still writes an empty array.
    EXPECT_EQ(lines[2], (nlohmann::json{{"name", "inter_ad"}, {"parameters", nlohmann::json::array()}, {"time", lines[1]["time"]}}));

    // Member order is part of the format.
    std::ifstream in(analytics().FilePath());
    // Reads the raw text because parsed objects compare equal whatever order their members were
    // written in.
    std::string first;
    std::getline(in, first);
    // rfind from position 0 returns 0 only when the line starts with this text. The prefix stops
    // before the time, whose digits are not fixed.
    EXPECT_EQ(first.rfind(R"({"name":"mode_play","parameters":[{"name":"mode","type":"string","value":"guess"}],"time":)", 0), 0u);
}

TEST_F(AnalyticsTest, TheNextLaunchAppendsToTheSameFile) {
    manager->LogModeEvent("chat");
    // After this the test builds its own scene and facade instead of using the pointer from SetUp.
    // The file then holds both events, the list only the new one.
    Restart();
    LoadScene("A");
    engine().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>().LogModeEvent("guess");
    const std::vector<nlohmann::json> lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["parameters"][0]["value"], "guess");
    EXPECT_EQ(analytics().Events().size(), 1u);  // memory is per run
}

TEST_F(AnalyticsTest, AFolderThatCannotBeWrittenKeepsEventsInMemoryWithOneErrorLine) {
    const std::filesystem::path notAFolder = dataFolder() / "blocked";
    // A regular file takes the folder's path, so nothing can be opened beneath it. The temporary
    // stream closes at the end of this statement, before the backend is built.
    std::ofstream(notAFolder) << "a file";
    platform::JsonlAnalytics blocked(notAFolder, log());
    platform::Analytics::Of(engine()).SetBackend(&blocked);
    manager->LogModeEvent("chat");
    manager->LogModeEvent("guess");
    EXPECT_EQ(blocked.Events().size(), 2u);
    // Two events but one error line: the failure is reported once, not for each event.
    EXPECT_EQ(log().Count("Analytics: cannot open"), 1u);
    // Also detaches the local backend before it goes out of scope.
    platform::Analytics::Of(engine()).SetBackend(nullptr);
    manager->LogModeEvent("dropped");  // no backend: dropped quietly
    EXPECT_EQ(blocked.Events().size(), 2u);
}

TEST_F(AnalyticsTest, AFailingServiceIsLoggedAndNeverReachesTheCaller) {
    struct Failing : platform::AnalyticsService {
        void Record(const platform::AnalyticsEvent&) override { throw std::runtime_error("service down"); }
    } failing;
    platform::Analytics::Of(engine()).SetBackend(&failing);
    EXPECT_NO_THROW(manager->LogAdsEvent("inter_ad", "InterstitialAdLoadFailedEvent", ""));
    EXPECT_TRUE(log().Contains("Analytics event inter_ad failed: service down"));

    struct Odd : platform::AnalyticsService {
        // An int slips past a handler for std::exception, so this passes only with a catch-all,
        // which has no message to log.
        void Record(const platform::AnalyticsEvent&) override { throw 42; }  // not a std::exception
    } odd;
    platform::Analytics::Of(engine()).SetBackend(&odd);
    EXPECT_NO_THROW(manager->LogModeEvent("chat"));
    EXPECT_TRUE(log().Contains("Analytics event mode_play failed with an unknown error"));
    // Both throwing backends are locals, so the fixture's own is put back before they are
    // destroyed.
    platform::Analytics::Of(engine()).SetBackend(&analytics());
}

TEST_F(AnalyticsTest, TheFirstFacadeSurvivesSceneLoadsAndADuplicateRemovesItself) {
    auto& second = engine().CreateObject("Second").AddComponent<AnalyticsManager>();
    // The reference turns false once the component is gone, while the plain one above would
    // dangle.
    platform::Ref<AnalyticsManager> duplicate = second.SelfRef<AnalyticsManager>();
    engine().Scenes().LoadScene("B");
    Frames(2);
    EXPECT_FALSE(duplicate);
    // An ASSERT, because the next line uses the pointer and must not run if the first facade is
    // gone.
    ASSERT_EQ(AnalyticsManager::instance(), manager);
    manager->LogModeEvent("chat");
    EXPECT_EQ(analytics().Events().size(), 1u);
}

TEST_F(AnalyticsTest, RewardWithNoAdReadyReportsWhetherTheNetworkWasThere) {
    auto& ads = engine().CreateObject("AdsManager").AddComponent<AdsManager>();
    // No ad has been loaded, so the request reports a placement instead. Its ending follows
    // reachability at the time of the call, which starts as reachable here.
    ads.ShowRewardVideo([] {}, "unlock");
    reachability().Set(platform::NetworkReachability::NotReachable);
    ads.ShowRewardVideo([] {}, "unlock");
    ASSERT_EQ(analytics().Events().size(), 2u);
    EXPECT_EQ(analytics().Events()[0].name, "reward_ad");
    EXPECT_EQ(analytics().Events()[0].parameters, (Parameters{{"placement", "RewardedVideoAdNotReady_InternetReady"}, {"error", ""}}));
    EXPECT_EQ(analytics().Events()[1].parameters, (Parameters{{"placement", "RewardedVideoAdNotReady_InternetNotReady"}, {"error", ""}}));

    engine().Destroy(manager->gameObject());
    // The frame lets the destruction take effect before the next request.
    Frames(1);
    ads.ShowRewardVideo([] {}, "unlock");  // no facade: the ad flow goes on unreported
    EXPECT_EQ(analytics().Events().size(), 2u);
    // Counted over all three requests, not one toast for each.
    EXPECT_EQ(device().Toasts().size(), 5u);
}

}  // namespace
}  // namespace brondel
