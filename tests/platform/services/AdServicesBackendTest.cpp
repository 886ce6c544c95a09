/*
 * Tests the simulated ad network, the overlay that passes input to its ads, and the remote
 * configuration read through a web client. The ad fixture collects events and pause calls while
 * Run() steps a hand-driven clock; loads and native clicks are answered in later updates, so a
 * test calls, runs, then looks. The configuration tests follow a similar path: Fetch() asks,
 * Pump() lets the fake client answer, Poll() reports the outcome and Activate() puts the values in
 * force. Skipping a step leaves the outcome or the values unseen.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/net/fake/FakeWebClient.h"
#include "platform/render/AdOverlay.h"
#include "platform/services/simulated/SimulatedAdNetwork.h"
#include "platform/services/web/WebRemoteConfig.h"

namespace platform {
namespace {

// The simulated network on a clock of its own, 60 updates a second.
class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    // Replaces the network with a fresh one and connects both handlers before Initialize(), so no
    // early event is lost. It leaves events, pauses and the clock as they were; a test that calls
    // it again clears events itself. The behaviour must be a known name, since the lookup result
    // is dereferenced unchecked.
    void Make(const char* behaviour, uint32_t seed = 1) {
        network = std::make_unique<SimulatedAdNetwork>(
            log, *SimulatedAdBehaviourNamed(behaviour), seed,
            std::vector<HouseAd>{{"pictures/a.png", "pictures/a_icon.png", "A calls", "Brondel", "Call now"}});
        network->SetEventSink([this](const AdEvent& event) { events.push_back(event); });
        network->SetAppPauseHandler([this](bool paused) { pauses.push_back(paused); });
        network->Initialize("key");
    }
    void Run(double seconds) {
        // Rounding keeps the number of updates exact where seconds * 60 lands just beside a whole
        // number: 0.1 s is 6 updates, 0.5 s is 30. The clock moves before each update.
        for (long i = 0; i < std::lround(seconds * 60); ++i) network->Update(now += 1.0 / 60);
    }
    // Leaves out Initialized and the other formats, so a test can compare the whole life of an ad
    // as one ordered list.
    std::vector<AdEventKind> Kinds(AdFormat format) const {
        std::vector<AdEventKind> kinds;
        for (const AdEvent& e : events)
            if (e.format == format && e.kind != AdEventKind::Initialized) kinds.push_back(e.kind);
        return kinds;
    }

    Logger log;
    std::unique_ptr<SimulatedAdNetwork> network;
    std::vector<AdEvent> events;
    std::vector<bool> pauses;
    // Runs on across Make(), so a second network starts at a later time than the first.
    double now = 0;
};

TEST_F(SimulatedAdNetworkTest, RewardedClipRewardsOnlyWhenWatchedToItsEndAndPausesTheAppAroundIt) {
    Make("fill");
    Run(0.5);
    ASSERT_TRUE(network->IsInitialized());
    network->Load(AdFormat::Rewarded, "unit");
    EXPECT_TRUE(events.empty() || events.back().kind == AdEventKind::Initialized);  // never inside the call
    Run(2.0);
    ASSERT_TRUE(network->IsReady(AdFormat::Rewarded, "unit"));
    network->Show(AdFormat::Rewarded, "unit", "");
    Run(0.1);
    EXPECT_EQ(pauses, std::vector<bool>{true});
    // With the 0.1 s already run, the clip is 0.4 s short of its end when it is closed.
    Run(SimulatedAdNetwork::kRewardedClipSeconds - 0.5);
    EXPECT_TRUE(network->Close());  // left early: closed, without a reward
    EXPECT_EQ(Kinds(AdFormat::Rewarded),
              (std::vector{AdEventKind::Loaded, AdEventKind::Displayed, AdEventKind::RevenuePaid, AdEventKind::Hidden}));
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));  // resumed before the close is told

    // Starts the list afresh for a second clip, this time watched 0.1 s past its end; the one
    // difference expected is RewardReceived, which comes before Hidden.
    events.clear();
    network->Load(AdFormat::Rewarded, "unit");
    Run(2.0);
    network->Show(AdFormat::Rewarded, "unit", "");
    Run(SimulatedAdNetwork::kRewardedClipSeconds + 0.1);
    EXPECT_TRUE(network->Close());
    EXPECT_EQ(Kinds(AdFormat::Rewarded), (std::vector{AdEventKind::Loaded, AdEventKind::Displayed, AdEventKind::RevenuePaid,
                                                      AdEventKind::RewardReceived, AdEventKind::Hidden}));
}

TEST_F(SimulatedAdNetworkTest, InterstitialClosesOnlyOnceItsCloseControlShows) {
    Make("fill");
    Run(0.5);
    network->Load(AdFormat::Interstitial, "unit");
    Run(2.0);
    network->Show(AdFormat::Interstitial, "unit", "btn_click");
    Run(0.1);
    AdOverlay overlay(*network, {1080, 1920});
    EXPECT_TRUE(overlay.CoversApp());
    // During the countdown a refused close returns false and leaves the ad up.
    EXPECT_FALSE(network->Close());
    // Taken while the countdown still runs and used again afterwards, so the click also relies on
    // the close control appearing in the same place.
    const Vector2 close = overlay.closeButton().center();
    // A click on the countdown does nothing; on the close control after 3 s it closes.
    EXPECT_TRUE(overlay.HandlePointer(TouchPhase::Began, close));
    EXPECT_TRUE(overlay.HandlePointer(TouchPhase::Ended, close));
    EXPECT_TRUE(network->showing().has_value());
    Run(SimulatedAdNetwork::kInterstitialCloseSeconds);
    overlay.HandlePointer(TouchPhase::Began, close);
    overlay.HandlePointer(TouchPhase::Ended, close);
    EXPECT_FALSE(network->showing().has_value());
    // No update has run since the click, so Hidden is sent from within the close itself.
    EXPECT_EQ(Kinds(AdFormat::Interstitial).back(), AdEventKind::Hidden);
    EXPECT_FALSE(overlay.HandlePointer(TouchPhase::Began, close));  // the app has its screen back
}

// The window's back key goes to the ad before the app: it does nothing while the countdown
// runs, closes the ad once the close control shows, and the app never sees a key whose
// press the ad took, not even its release after the close.
TEST_F(SimulatedAdNetworkTest, TheBackKeyClosesAFullScreenAdOnlyOnceItsCloseControlShows) {
    Make("fill");
    Run(0.5);
    AdOverlay overlay(*network, {1080, 1920});
    EXPECT_FALSE(overlay.HandleKey(KeyCode::Escape, true)) << "with no ad up the key is the app's";
    EXPECT_FALSE(overlay.HandleKey(KeyCode::Escape, false));
    network->Load(AdFormat::Interstitial, "unit");
    Run(2.0);
    network->Show(AdFormat::Interstitial, "unit", "btn_click");
    Run(0.1);
    EXPECT_TRUE(overlay.HandleKey(KeyCode::Escape, true));
    EXPECT_TRUE(overlay.HandleKey(KeyCode::Escape, false));
    EXPECT_TRUE(network->showing().has_value()) << "closed before its close control showed";
    // Other keys are swallowed as well while the ad covers the app, but they have no effect on it.
    EXPECT_TRUE(overlay.HandleKey(KeyCode::Space, true));
    EXPECT_TRUE(overlay.HandleKey(KeyCode::Space, false));
    EXPECT_TRUE(network->showing().has_value()) << "only the back key closes it";
    Run(SimulatedAdNetwork::kInterstitialCloseSeconds);
    EXPECT_TRUE(overlay.HandleKey(KeyCode::Escape, true));
    EXPECT_TRUE(network->showing().has_value()) << "a key closes on its release";
    EXPECT_TRUE(overlay.HandleKey(KeyCode::Escape, false));
    EXPECT_FALSE(network->showing().has_value());
    EXPECT_EQ(Kinds(AdFormat::Interstitial).back(), AdEventKind::Hidden);

    // A key held down over the ad is released after it went: the release is still the ad's.
    network->Load(AdFormat::Interstitial, "unit");
    Run(2.0);
    network->Show(AdFormat::Interstitial, "unit", "btn_click");
    Run(SimulatedAdNetwork::kInterstitialCloseSeconds + 0.1);
    EXPECT_TRUE(overlay.HandleKey(KeyCode::Escape, true));
    // The ad is closed through the network here, not by the key, so the overlay has to remember
    // that it took the press in order to keep the release from the app.
    EXPECT_TRUE(network->Close());
    EXPECT_TRUE(overlay.HandleKey(KeyCode::Escape, false));
    EXPECT_FALSE(overlay.HandleKey(KeyCode::Escape, true)) << "the app has its keys back";
}

// Plays 20 load-and-show rounds for each behaviour, twice with seed 7. The second pass starts at a
// later clock time, so what has to match is the sequence of event kinds, not their times.
TEST_F(SimulatedAdNetworkTest, BehavioursAnswerAsNamedAndTheSameSeedAnswersTheSame) {
    struct Case {
        const char* behaviour;
        // Bounds on how many of the 20 loads are filled within the given seconds. Flaky gets a
        // range because its answers vary; the others must hit one number.
        int minFilled, maxFilled;
        double within;
    };
    const Case cases[] = {{"fill", 20, 20, 1.6}, {"none", 0, 0, 1.1}, {"flaky", 4, 16, 3.1}, {"slow", 0, 0, 7.9}, {"broken", 20, 20, 1.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        std::vector<AdEventKind> first;
        for (int pass = 0; pass < 2; ++pass) {
            events.clear();
            Make(c.behaviour, 7);
            Run(0.5);
            int answered = 0, filled = 0;
            for (int i = 0; i < 20; ++i) {
                network->Load(AdFormat::Interstitial, "unit");
                // Taking the mark after Load() misses nothing, as no answer is sent inside the
                // call.
                const size_t before = events.size();
                Run(c.within);
                for (size_t k = before; k < events.size(); ++k) {
                    answered += events[k].kind == AdEventKind::Loaded || events[k].kind == AdEventKind::LoadFailed;
                    filled += events[k].kind == AdEventKind::Loaded;
                }
                // Showing uses up the loaded ad, so that the next round needs a load of its own.
                if (network->IsReady(AdFormat::Interstitial, "unit")) network->Show(AdFormat::Interstitial, "unit", "");
                Run(0.3);
                // One jump of the clock lets Close() succeed, so the next round begins with no ad
                // on screen. An answer that arrives here or in the short run above is not counted,
                // which is why slow expects 0 filled and is excused from the answered check.
                network->Update(now += 10);  // past any close countdown
                network->Close();
            }
            if (std::string(c.behaviour) == "broken") {
                const std::vector<AdEventKind> kinds = Kinds(AdFormat::Interstitial);
                EXPECT_EQ(std::count(kinds.begin(), kinds.end(), AdEventKind::Displayed), 0) << "every show of a broken network fails";
                // The broken network fills all 20 loads like a good one; it is the show that
                // fails.
                EXPECT_EQ(std::count(kinds.begin(), kinds.end(), AdEventKind::DisplayFailed), 20);
            }
            EXPECT_GE(filled, c.minFilled);
            EXPECT_LE(filled, c.maxFilled);
            if (std::string(c.behaviour) != "slow") {
                EXPECT_EQ(answered, 20);
            }
            if (pass == 0) {
                first = Kinds(AdFormat::Interstitial);
            } else {
                EXPECT_EQ(Kinds(AdFormat::Interstitial), first);
            }
        }
    }
}

TEST_F(SimulatedAdNetworkTest, APressOnALoadedNativeAdIsReportedLaterWithItsRequest) {
    Make("fill");
    Run(0.5);
    // The returned number identifies this request, and the later click event carries it back, so a
    // press can be matched to its ad.
    const uint64_t loaded = network->LoadNative("native-unit");
    Run(2.0);
    ASSERT_EQ(Kinds(AdFormat::Native), std::vector{AdEventKind::Loaded});
    network->ClickNative(loaded + 100);  // never loaded: ignored
    network->ClickNative(loaded);
    EXPECT_EQ(Kinds(AdFormat::Native), std::vector{AdEventKind::Loaded});  // not inside the call
    Run(0.1);
    ASSERT_EQ(Kinds(AdFormat::Native), (std::vector{AdEventKind::Loaded, AdEventKind::Clicked}));
    EXPECT_EQ(events.back().request, loaded);
    EXPECT_EQ(events.back().unitId, "native-unit");
}

TEST(WebRemoteConfigTest, ReadsAJsonFileOfValuesAndKeepsTheOldOnesWhenTheFileIsBad) {
    Logger log;
    FakeWebClient web;
    WebRemoteConfig config(log, web, "/srv/ads.json");
    // A plain path is turned into a file URL, which is also the key under which the fake client's
    // answer must be set.
    EXPECT_EQ(config.url(), "file:///srv/ads.json");
    std::vector<FetchOutcome> outcomes;
    std::vector<DependencyStatus> checks;
    config.CheckDependencies([&](DependencyStatus s) { checks.push_back(s); });
    EXPECT_TRUE(checks.empty());  // answered on the next poll, not inside the call
    config.Poll();
    EXPECT_EQ(checks, std::vector{DependencyStatus::Available});

    web.SetAnswer("file:///srv/ads.json", FakeAnswer::Ok(R"({"banner_type": 1, "collap_key": "/1,2/3", "nested": {"a": 1}})"));
    config.Fetch([&](FetchOutcome o) { outcomes.push_back(o); });
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Pending);
    // Pump() makes the client deliver its answer, and Poll() then hands the outcome to the
    // callback.
    web.Pump();
    config.Poll();
    ASSERT_EQ(outcomes, std::vector{FetchOutcome::Completed});
    EXPECT_FALSE(config.Value("banner_type"));  // in force only once activated
    config.Activate();
    // JSON numbers are held as double, so the integer 1 is read back as 1.0.
    EXPECT_EQ(std::get<double>(*config.Value("banner_type")), 1.0);
    EXPECT_EQ(std::get<std::string>(*config.Value("collap_key")), "/1,2/3");
    // A value of another type is dropped with a log line and does not spoil its neighbours.
    EXPECT_FALSE(config.Value("nested"));
    EXPECT_TRUE(log.Contains("'nested' is neither a number nor a text"));

    // The second text is valid JSON but not an object, so parsing alone is not enough to accept a
    // body.
    for (const char* bad : {"not json", "[1, 2]"}) {
        SCOPED_TRACE(bad);
        web.SetAnswer("file:///srv/ads.json", FakeAnswer::Ok(bad));
        config.Fetch([&](FetchOutcome o) { outcomes.push_back(o); });
        web.Pump();
        config.Poll();
        EXPECT_EQ(outcomes.back(), FetchOutcome::Faulted);
        EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Failure);
        // Activating after a failed fetch changes nothing: the value 1.0 from the good file
        // remains.
        config.Activate();
        EXPECT_EQ(std::get<double>(*config.Value("banner_type")), 1.0);
    }
}

// Remote values are a small object: a pipe (which would wait for a writer for ever), a
// device, a folder or a large file is refused without being read, a body above the limit
// is cut off as it arrives, and the values in force stay.
TEST(WebRemoteConfigTest, RefusesWhatIsNotASmallRegularFileAndKeepsTheValuesInForce) {
    // The process id keeps runs at the same time out of each other's folder, and the removal
    // clears what an earlier run with the same id may have left.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("remote-config-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "a folder");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    // The JSON around the text adds 9 bytes, so the file is just over the limit. The temporary
    // stream closes at the end of the statement, so the file is complete before it is examined.
    std::ofstream(folder / "large.json") << "{\"k\": \"" << std::string(WebRemoteConfig::kMaxBytes, 'x') << "\"}";
    std::ofstream(folder / "good.json") << R"({"banner_type": 2})";
    const struct {
        std::string source;
        const char* line;
    } cases[] = {
        {"/dev/zero", "not a regular file"},
        {(folder / "pipe").string(), "not a regular file"},
        {(folder / "a folder").string(), "not a regular file"},
        {(folder / "large.json").string(), "larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        Logger log;
        FakeWebClient web;
        WebRemoteConfig config(log, web, (folder / "good.json").string(), folder / "scratch");
        web.SetAnswer(config.url(), FakeAnswer::Ok(R"({"banner_type": 2})"));
        // An empty callback is accepted; the outcome is then seen only through the values.
        config.Fetch({});
        web.Pump();
        config.Poll();
        config.Activate();
        ASSERT_TRUE(config.Value("banner_type"));

        // Shares the log and the client with the good configuration, so the request count below
        // covers both.
        WebRemoteConfig bad(log, web, c.source, folder / "scratch");
        std::vector<FetchOutcome> outcomes;
        bad.Fetch([&](FetchOutcome o) { outcomes.push_back(o); });
        // There is no Pump() before this poll: the refusal comes from looking at the file, not
        // from an answer of the client.
        bad.Poll();
        EXPECT_EQ(outcomes, std::vector{FetchOutcome::Faulted});
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(web.Requested().size(), 1u);  // the good file's only
    }
    // From a server, the limit holds while the body arrives.
    Logger log;
    FakeWebClient web;
    WebRemoteConfig config(log, web, "https://config.test/values.json", folder / "scratch");
    // One byte above the limit. The size of a server's body is not known from a file on disk, so
    // the limit has to travel with the download.
    web.SetAnswer("https://config.test/values.json", FakeAnswer::Ok(std::string(WebRemoteConfig::kMaxBytes + 1, ' ')));
    std::vector<FetchOutcome> outcomes;
    config.Fetch([&](FetchOutcome o) { outcomes.push_back(o); });
    web.Pump();
    config.Poll();
    EXPECT_EQ(outcomes, std::vector{FetchOutcome::Faulted});
    ASSERT_EQ(web.Downloads().size(), 1u);
    EXPECT_EQ(web.Downloads()[0].options.maxBytes, WebRemoteConfig::kMaxBytes);
    // A positive deadline means that a server that never finishes cannot hold the fetch open.
    EXPECT_GT(web.Downloads()[0].options.deadline.count(), 0);
    // The configurations above were all given this scratch folder, so none of them may leave it
    // behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "scratch"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform
