/*
 * Runs the alphabet video player in its real scene against a fake web, a fake video catalogue and
 * a small level list, and checks which clip plays, what is cached and what the overlay and popups
 * show. SetUp fills the list first, loads Boot so that the shared holder and the ads manager
 * exist, and then loads Story, which reads them. A download is driven by hand: set an answer,
 * choose a level, run a frame, then pump or complete the request and run frames so the player can
 * react. Without the generated pack the tests are skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "ads/AdSlots.h"
#include "ads/AdsManager.h"
#include "ads/CharacterItemNativeAds.h"
#include "data/ClipDownload.h"
#include "data/GloabalVirable.h"
#include "games/alphabet/LevelItem.h"
#include "games/alphabet/PopupFailed.h"
#include "games/alphabet/PopupLevel.h"
#include "games/alphabet/PopupPreview.h"
#include "games/alphabet/VideoManger.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/media/VideoPlayerComponent.h"
#include "platform/render/DrawList.h"
#include "platform/render/software/SoftwareRenderer.h"
#include "platform/services/FileLocalization.h"
#include "platform/storage/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/SceneList.h"
#include "support/EngineFixture.h"
#include "ui/alphabet/UIManager.h"

namespace brondel {
namespace {

// Ends in a slash because the file name is appended directly, both here in Url() and to the
// catalogue's url.
constexpr const char* kHost = "http://host/";

// A real clip of the generated pack: a fetched clip is kept only when the players can open it.
const std::string& ClipBytes() {
    // Read once and shared by the tests. A build without the pack and a pack without this file
    // both give an empty string, which SetUp takes as the signal to skip.
    static const std::string bytes = [] {
#ifdef BRONDEL_CONTENT_PACK_DIR
        return platform::files::ReadAll(std::filesystem::path(BRONDEL_CONTENT_PACK_DIR) / "video-host" / "abc_lore_02.mp4").value_or("");
#else
        return std::string();
#endif
    }();
    return bytes;
}
// Compares without printing the bytes of a clip when they differ.
testing::AssertionResult Holds(const std::filesystem::path& file, const std::string& expected) {
    const std::optional<std::string> actual = platform::files::ReadAll(file);
    // An unreadable file is reported apart from a wrong one, so a clip that was never cached is
    // not mistaken for a damaged one.
    if (!actual) return testing::AssertionFailure() << file << " cannot be read";
    if (*actual != expected)
        return testing::AssertionFailure() << file << " holds " << actual->size() << " bytes, not the expected " << expected.size();
    return testing::AssertionSuccess();
}
// These are level indices, not row positions. The placeholder sits in the third row, so level 2 is
// in the fourth row and level 3 in the fifth; GetData and levelItemsList are both addressed by the
// level index.
constexpr int kHostedLevel = 2;
constexpr int kLockedLevel = 3;
constexpr int kLastLevel = 4;

// The player scene as the app builds it, over a five-level catalogue: 0, 1 shipped, a
// placeholder row, 2 only on the host, 3 locked, 4 shipped.
class VideoMangerTest : public testing_support::EngineFixture {
protected:
    void RegisterScenes(platform::SceneManager& scenes) override {
        // The lambda runs when Boot is loaded, not when it is registered, so it picks up the
        // catalogue that SetUp has built by then. Holder and test share that one object, which is
        // why a test can change a lock or the voice list while the scene is running.
        scenes.Register("Boot", [this](platform::Scene& scene) {
            auto& holder = scene.CreateObject("GloabalVirable").AddComponent<GloabalVirable>();
            holder.url = kHost;
            holder.videoDatasList = catalogue;
            scene.CreateObject("AdsManager").AddComponent<AdsManager>();
        });
        scenes.Register("Story", BuildStoryScene);
        // Needs no content: it only has to exist as the target when the player goes back to the
        // menu.
        scenes.Register("Game", nullptr);
    }

    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so no test meets the
        // null player pointer.
        if (ClipBytes().empty()) GTEST_SKIP() << "the generated content pack is needed";
        catalogue = std::make_shared<VideoAsset>();
        // Adds one row and, for a real level, tells the fake video catalogue about the file the
        // player will open. Level 0 is shipped and registers clips/lv0.mp4 under the content
        // folder; level 2 is not and registers lv2.mp4 in the data folder, where its download will
        // land. The row with index -1 has neither an address nor a clip.
        const auto add = [this](int index, bool shipped, bool locked) {
            VideoData entry;
            entry.index = index;
            entry.youtubeURL = index < 0 ? "" : "lv" + std::to_string(index) + ".mp4";
            if (shipped) entry.AlfabitClips = AssetRef{1, "clips/lv" + std::to_string(index) + ".mp4"};
            entry.isLock = locked;
            catalogue->dataList.push_back(entry);
            if (index >= 0)
                videoCatalog().Add(shipped ? engine().services().contentFolder / entry.AlfabitClips.path : CacheFile(index),
                                   {32, 32, 20.0, 5.0, 0});
        };
        add(0, true, false);
        add(1, true, false);
        add(-1, false, false);
        add(kHostedLevel, false, false);
        add(kLockedLevel, true, true);
        add(kLastLevel, true, false);
        // Level 0's neighbour is shipped, so no background fetch starts at once.
        LoadScene("Boot");
        Frames(1);
        LoadScene("Story");
        Frames(2);
        // Valid only after Story has run its first frames. Both raw pointers belong to that scene,
        // so they must not be used once another scene has replaced it.
        player = VideoManger::instance();
        ASSERT_NE(player, nullptr);
        video = player->videoPlayer.Get();
    }

    std::filesystem::path CacheFile(int level) const { return dataFolder() / ("lv" + std::to_string(level) + ".mp4"); }
    std::string Url(int level) const { return std::string(kHost) + "lv" + std::to_string(level) + ".mp4"; }
    bool Overlay() const { return player->progressPopup->activeSelf(); }
    // Popups are judged by the alpha of their CanvasGroup, 1 when shown and 0 when hidden, whereas
    // the overlay is judged by its active flag.
    float PopupAlpha(platform::GameObject* popup) const { return popup->GetComponent<platform::CanvasGroup>()->alpha; }
    platform::GameObject& Find(const char* path) {
        platform::GameObject* object = engine().Scenes().ActiveScene()->FindRoot("Canvas")->Find(std::string("Story/") + path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    // Matches a part of a line, anywhere in the log since it was last cleared. A test that repeats
    // a message has to clear the lines in between.
    bool Logged(const std::string& text) {
        const auto lines = log().Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const platform::LogLine& l) { return l.text.find(text) != std::string::npos; });
    }
    // Next with no interstitial to wait for.
    void Next() {
        player->Next();
        Frames(1);
    }

    std::shared_ptr<VideoAsset> catalogue;
    VideoManger* player = nullptr;
    platform::VideoPlayerComponent* video = nullptr;
};

TEST_F(VideoMangerTest, NextWalksTheLevelsSkipsALockedOneAndRaisesTheStoredLevelByOneAtMost) {
    EXPECT_EQ(video->clip()->path.filename(), "lv0.mp4");
    EXPECT_FALSE(player->Left->interactable);
    EXPECT_EQ(settings().GetInt("0_level", -1), 0);

    Next();
    EXPECT_EQ(player->NowPlay, 1);
    EXPECT_TRUE(player->Left->interactable);
    EXPECT_EQ(settings().GetInt("0_level"), 1);

    // The held answer keeps the download open, which shows that the level number, the stored level
    // and the grace period move on when the level is chosen, not when its clip arrives.
    web().SetAnswer(Url(kHostedLevel), platform::FakeAnswer::Ok(ClipBytes(), platform::FakeHold::Yes));
    Next();
    EXPECT_EQ(player->NowPlay, kHostedLevel);
    EXPECT_EQ(settings().GetInt("0_level"), 2);
    EXPECT_TRUE(AdsManager::instance()->IsDone()) << "playing level 2 ends the grace period";

    // Locked level 3 is skipped without an ad; at the last level the stored count stays.
    Next();
    EXPECT_EQ(player->NowPlay, kLastLevel);
    EXPECT_EQ(settings().GetInt("quillon_count"), 1);
    // The jump from level 2 to level 4 still raises the stored value by one, from 2 to 3, so it
    // does not mirror NowPlay.
    EXPECT_EQ(settings().GetInt("0_level"), 3);
    EXPECT_TRUE(catalogue->GetData(kLockedLevel)->isLock);

    Next();
    EXPECT_EQ(settings().GetInt("done_watched"), 1);
    // After the last level the test does not fix which one follows. It only demands a level within
    // 0 to 4 that is not the locked one, and a stored level that stays at 3.
    EXPECT_GE(player->NowPlay, 0);
    EXPECT_LE(player->NowPlay, kLastLevel);
    EXPECT_NE(player->NowPlay, kLockedLevel);
    EXPECT_EQ(settings().GetInt("0_level"), 3);
}

TEST_F(VideoMangerTest, AHostedLevelShowsTheRealFractionAndPlaysOnlyTheWholeCachedFile) {
    web().SetAnswer(Url(kHostedLevel), platform::FakeAnswer::Ok(ClipBytes(), platform::FakeHold::Yes));
    player->PlayVideoLevel(kHostedLevel);
    Frames(1);
    // Progress can be set only on a request that is under way, hence the held answer and the frame
    // before it. The frame after it lets the player copy the fraction to the bar.
    web().SetProgress(Url(kHostedLevel), 0.4f);
    Frames(1);
    EXPECT_TRUE(Overlay());
    EXPECT_FLOAT_EQ(player->progressBar->fillAmount, 0.4f);
    EXPECT_FALSE(platform::files::Exists(CacheFile(kHostedLevel)));
    EXPECT_NE(video->url(), CacheFile(kHostedLevel).string()) << "a half-received clip never plays";

    web().Complete(Url(kHostedLevel));
    Frames(2);
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(video->url(), CacheFile(kHostedLevel).string());
    EXPECT_TRUE(Holds(CacheFile(kHostedLevel), ClipBytes()));

    // Chosen again, the cached file plays without a request and without the overlay.
    const auto asked = [&] { return std::count(web().Requested().begin(), web().Requested().end(), Url(kHostedLevel)); };
    const auto requests = asked();
    // Leaving for level 1 first makes the second choice a real change of clip instead of a repeat
    // of the one already playing.
    player->PlayVideoLevel(1);
    player->PlayVideoLevel(kHostedLevel);
    Frames(2);
    EXPECT_EQ(asked(), requests);
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(video->url(), CacheFile(kHostedLevel).string());
}

#ifdef BRONDEL_CONTENT_PACK_DIR
// Drawn as a user sees it: the bar is filled to the fraction received so far. The picture
// goes beside the scenario screenshots.
TEST_F(VideoMangerTest, TheDownloadOverlayIsDrawnFilledToTheFractionReceived) {
    // The renderer needs the pack's real images, so the content folder is switched before anything
    // is drawn. The preview popup is closed so that it does not lie over the overlay.
    engine().services().contentFolder = BRONDEL_CONTENT_PACK_DIR;
    alphabet::UIManager::Instance()->HidePopup<PopupPreview>();
    web().SetAnswer(Url(kHostedLevel), platform::FakeAnswer::Ok(ClipBytes(), platform::FakeHold::Yes));
    player->PlayVideoLevel(kHostedLevel);
    Frames(1);
    web().SetProgress(Url(kHostedLevel), 0.4f);
    Frames(2);
    auto renderer = platform::CreateSoftwareRenderer(1080, 1920, engine().services().contentFolder, log());
    renderer->Render(engine(), platform::DrawList{});
    const std::filesystem::path shots = std::filesystem::path(BRONDEL_BINARY).parent_path().parent_path() / "scenarios";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(renderer->SaveScreenshot(shots / "story_download_overlay.png"));
    const platform::Texture frame = renderer->Capture();
    // The bar spans x 190..890 at y 1100; 40 % ends at x 470.
    const auto green = [&](int x) {
        // Pixels are stored row by row with four bytes each, so x = 300 in row 1100 of a frame
        // 1080 wide starts at (1100 * 1080 + 300) * 4 = 4753200. The thresholds leave room for
        // shading and soft edges.
        const size_t at = (static_cast<size_t>(1100) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)) * 4;
        return frame.rgba[at + 1] > 150 && frame.rgba[at] < 100 && frame.rgba[at + 2] < 150;
    };
    // Two points on either side of the end at 470: 300 and 450 must be filled, 520 and 800 must
    // not. Staying at least 20 pixels away keeps the rounded or blended edge out of the result.
    EXPECT_TRUE(green(300));
    EXPECT_TRUE(green(450));
    EXPECT_FALSE(green(520));
    EXPECT_FALSE(green(800));
}
#endif

TEST_F(VideoMangerTest, AFailedFetchShowsTheFailurePopupCachesNothingAndTheNextChoiceAsksAgain) {
    // Both causes must end in the same popup and log line, but by different routes: online, the
    // request is made and refused; offline, the player gives up before asking, so the request
    // count does not move.
    struct Case {
        const char* name;
        bool offline;
        size_t requests;  // made by the failing attempt
    };
    for (const Case& c : {Case{"host answers 404", false, 1}, Case{"device offline", true, 0}}) {
        SCOPED_TRACE(c.name);
        reachability().Set(c.offline ? platform::NetworkReachability::NotReachable
                                     : platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        web().SetAnswer(Url(kHostedLevel), platform::FakeAnswer::Failure("HTTP 404 Not Found", 404));
        const size_t before = web().Requested().size();
        player->PlayVideoLevel(kHostedLevel);
        Frames(1);
        web().Pump();
        Frames(2);
        EXPECT_EQ(web().Requested().size() - before, c.requests);
        platform::GameObject& failed = Find("Popups/PopupFailed");
        EXPECT_FLOAT_EQ(PopupAlpha(&failed), 1);
        EXPECT_FALSE(Overlay());
        EXPECT_FALSE(platform::files::Exists(CacheFile(kHostedLevel)));
        EXPECT_TRUE(Logged("level 2 could not be fetched"));

        player->Next();  // moving on hides the message
        Frames(1);
        EXPECT_FLOAT_EQ(PopupAlpha(&failed), 0);
    }
    // A failure must not be remembered: with the device online and a good answer in place,
    // choosing the same level again is enough to fetch, cache and play it.
    reachability().Set(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    web().SetAnswer(Url(kHostedLevel), platform::FakeAnswer::Ok(ClipBytes()));
    player->PlayVideoLevel(kHostedLevel);
    Frames(1);
    web().Pump();
    Frames(2);
    EXPECT_TRUE(platform::files::Exists(CacheFile(kHostedLevel)));
    EXPECT_EQ(video->url(), CacheFile(kHostedLevel).string());
}

// What is not a whole clip never plays: an answer that is no video is refused and leaves
// nothing behind, and a cached file cut short is removed and fetched again.
TEST_F(VideoMangerTest, OnlyAPlayableClipIsCachedAndPlayed) {
    alphabet::UIManager::Instance()->HidePopup<PopupPreview>();
    platform::GameObject& failed = Find("Popups/PopupFailed");

    // The host reports success here, so only a look at the content can reject the answer. Neither
    // the final file nor the partial one may remain, or a later choice could take it for a clip.
    web().SetAnswer(Url(kHostedLevel), platform::FakeAnswer::Ok("<html>Service unavailable</html>"));
    player->PlayVideoLevel(kHostedLevel);
    Frames(1);
    web().Pump();
    Frames(2);
    EXPECT_FLOAT_EQ(PopupAlpha(&failed), 1);
    EXPECT_FALSE(platform::files::Exists(CacheFile(kHostedLevel)));
    EXPECT_FALSE(platform::files::Exists(PartialClipPath(CacheFile(kHostedLevel))));
    EXPECT_NE(video->url(), CacheFile(kHostedLevel).string());
    player->Next();
    Frames(1);

    // A copy left cut short (a crash while it was written by an older build) is not played.
    ASSERT_TRUE(platform::files::WriteAllAtomic(CacheFile(kHostedLevel), ClipBytes().substr(0, ClipBytes().size() / 2)));
    web().SetAnswer(Url(kHostedLevel), platform::FakeAnswer::Ok(ClipBytes()));
    // Taken after the cut copy is in place, so the difference of one is the request that replaces
    // it.
    const size_t before = web().Requested().size();
    player->PlayVideoLevel(kHostedLevel);
    Frames(1);
    web().Pump();
    Frames(2);
    EXPECT_EQ(web().Requested().size(), before + 1) << "the cut copy is fetched again";
    EXPECT_TRUE(Holds(CacheFile(kHostedLevel), ClipBytes()));
    EXPECT_EQ(video->url(), CacheFile(kHostedLevel).string());
    EXPECT_FLOAT_EQ(PopupAlpha(&failed), 0);
}

// The background prefetch and the level chosen meanwhile want the same clip: one request
// serves both, the overlay follows it, and the clip plays once it is whole.
TEST_F(VideoMangerTest, AClipTheBackgroundIsFetchingIsNotAskedForTwice) {
    // The background walk may ask for the shipped levels before it reaches level 2, so they need
    // answers too. All three are set before Next() because that call starts the walk.
    for (int level : {0, 1}) web().SetAnswer(Url(level), platform::FakeAnswer::Ok(ClipBytes()));
    web().SetAnswer(Url(kHostedLevel), platform::FakeAnswer::Ok(ClipBytes(), platform::FakeHold::Yes));
    Next();  // level 1, whose successor is only on the host: the prefetch walks the list
    const auto asked = [&] { return std::count(web().Requested().begin(), web().Requested().end(), Url(kHostedLevel)); };
    // How many frames the walk needs is not fixed, so the loop delivers answers until the hosted
    // clip is asked for and gives up after 20 frames. The assertion below then stops the test if
    // the request never came.
    for (int frame = 0; frame < 20 && asked() == 0; ++frame) {
        web().Pump();
        Frames(1);
    }
    ASSERT_EQ(asked(), 1);

    // The request is still held at this point, so the choice has to join it: the count stays at
    // one while the overlay takes over its progress.
    player->PlayVideoLevel(kHostedLevel);
    Frames(1);
    web().SetProgress(Url(kHostedLevel), 0.6f);
    Frames(2);
    EXPECT_EQ(asked(), 1);
    EXPECT_TRUE(Overlay());
    EXPECT_FLOAT_EQ(player->progressBar->fillAmount, 0.6f);

    web().Complete(Url(kHostedLevel));
    Frames(3);
    EXPECT_EQ(asked(), 1);
    EXPECT_FALSE(Overlay());
    EXPECT_TRUE(Holds(CacheFile(kHostedLevel), ClipBytes()));
    EXPECT_EQ(video->url(), CacheFile(kHostedLevel).string());
}

// The clips carry the level's word spoken in each language of the pack, one sound track each,
// in the order the catalogue names them.
TEST_F(VideoMangerTest, EachLanguageHearsItsOwnVoiceTrackAndOneWithoutHearsThePacksFirst) {
#ifdef BRONDEL_CONTENT_PACK_DIR
    auto strings = std::make_unique<platform::FileLocalization>(settings(), log());
    ASSERT_TRUE(strings->LoadLocales(std::filesystem::path(BRONDEL_CONTENT_PACK_DIR) / "strings" / "locales.json"));
    platform::Localization::Install(engine(), std::move(strings));
#endif
    const std::filesystem::path content = engine().services().contentFolder;
    // Replaces the entry from SetUp with one that has three sound tracks, the first plus the two
    // in the inner braces. They stand for en, fr and es in the order of the list below.
    videoCatalog().Add(content / "clips/lv0.mp4", {32, 32, 20.0, 5.0, 300.0, {700.0, 1100.0}});
    // Level 1's clip was made before the voices: one track.
    videoCatalog().Add(content / "clips/lv1.mp4", {32, 32, 20.0, 5.0, 440.0});
    const std::vector<std::string> three = {"en", "fr", "es"};
    // asked is the position of the locale in tracks, or 0 when it is not listed; plays is the
    // track the opened clip really uses. They differ for 'es' on level 1: the catalogue puts it at
    // 2, but that clip has a single track, so 0 plays.
    struct Case {
        const char* locale;
        std::vector<std::string> tracks;
        int level;
        int asked;
        int plays;
        const char* logged;
    };
    const Case cases[] = {
        {"fr", three, 0, 1, 1, "level 0 speaks 'fr' (sound track 1)"},
        {"es", three, 0, 2, 2, "level 0 speaks 'es' (sound track 2)"},
        {"en", three, 0, 0, 0, "level 0 speaks 'en' (sound track 0)"},
        // The pseudo-language has no voice of its own.
        {"xx", three, 0, 0, 0, "no 'xx' voice; level 0 speaks 'en' (sound track 0)"},
        // A clip with fewer tracks than its catalogue names (a stale download) plays its first.
        {"es", three, 1, 2, 0, "has 1 sound track(s), none numbered 2; track 0 plays"},
        // An older pack's catalogue names no voices.
        {"fr", {}, 0, 0, 0, "carry no voice per language; level 0 speaks its clip's only voice, not 'fr'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " level " + std::to_string(c.level));
        // Language and voice list must be in place before the level is chosen, since the track is
        // picked for that playback. Clearing the log keeps a message of an earlier case from
        // satisfying this one.
        ASSERT_TRUE(platform::Localization::Of(engine()).SelectLocale(c.locale));
        catalogue->voiceTracks = c.tracks;
        log().ClearLines();
        player->PlayVideoLevel(c.level);
        Frames(2);
        EXPECT_EQ(video->audioTrack(), c.asked);
        // Asserted, not just expected, because the opened clip is dereferenced two lines further
        // down.
        ASSERT_NE(video->preparedClip(), nullptr);
        EXPECT_TRUE(video->isPlaying());
        EXPECT_EQ(video->preparedClip()->audioTrack, c.plays);
        EXPECT_TRUE(Logged(c.logged));
    }
}

TEST_F(VideoMangerTest, TheSoundButtonMutesThenUnmutesTheClipAndShowsItsFace) {
    // The player starts with sound on, so the first press mutes. Track state and button picture
    // are checked together because both have to change on one press.
    player->OnSoundButtonClick();
    EXPECT_TRUE(video->GetDirectAudioMute(0));
    EXPECT_EQ(player->soundBtn->sprite, player->imgMute);
    player->OnSoundButtonClick();
    EXPECT_FALSE(video->GetDirectAudioMute(0));
    EXPECT_EQ(player->soundBtn->sprite, player->imgUnMute);
}

TEST_F(VideoMangerTest, TheLevelListBuildsOnceSkipsPlaceholdersAndALockedTileAsksForARewardedAd) {
    auto* screens = alphabet::UIManager::Instance();
    PopupLevel* list = screens->ShowPopup<PopupLevel>();
    ASSERT_NE(list, nullptr);
    // Six rows give five tiles: the placeholder has none. The one native ad row is a separate
    // object and does not count as a tile.
    ASSERT_EQ(list->levelItemsList.size(), 5u);
    const std::vector<platform::GameObject*> nativeSlots = AdSlots::NativeRowsOf(*list);
    ASSERT_EQ(nativeSlots.size(), 1u);
    EXPECT_NE(nativeSlots[0]->GetComponent<LevelNativeAds>(), nullptr);
    EXPECT_FALSE(nativeSlots[0]->activeSelf());
    // Tiles show numbers from 1 while levels count from 0, so the locked level 3 reads "4".
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list->levelItemsList[static_cast<size_t>(i)]->cover->text, std::to_string(i + 1));
    LevelItem& locked = *list->levelItemsList[kLockedLevel];
    EXPECT_TRUE(locked.ojbAds->activeSelf());

    // Not reached yet: the tile ignores presses.
    locked.OnItemClick();
    EXPECT_TRUE(device().Toasts().empty());
    // isPreview marks the level as reached. Only then does a press ask for the ad, and as none is
    // ready the player gets a toast and the level stays locked.
    catalogue->GetData(kLockedLevel)->isPreview = true;
    locked.OnItemClick();
    ASSERT_EQ(device().Toasts().size(), 1u);
    EXPECT_EQ(device().Toasts()[0], "Ads not ready yet!");
    EXPECT_TRUE(catalogue->GetData(kLockedLevel)->isLock);

    // Unlocked in between, the second show refreshes the same tiles.
    screens->HidePopup<PopupLevel>();
    catalogue->GetData(kLockedLevel)->isLock = false;
    screens->ShowPopup<PopupLevel>();
    EXPECT_EQ(list->levelItemsList.size(), 5u);
    // The address must be the same as before: rebuilt tiles would leave the reference taken above
    // dangling, and the checks that follow use it.
    EXPECT_EQ(list->levelItemsList[kLockedLevel].Get(), &locked);
    EXPECT_FALSE(locked.ojbAds->activeSelf());

    // The same press that asked for an ad now plays the level, because the tile looks at the lock
    // again, and it closes the list as well.
    locked.OnItemClick();
    Frames(1);
    EXPECT_EQ(player->NowPlay, kLockedLevel);
    EXPECT_FLOAT_EQ(list->canvasGroup->alpha, 0);
    EXPECT_EQ(video->clip()->path.filename(), "lv3.mp4");
}

TEST_F(VideoMangerTest, BackGoesToTheMenuScene) {
    player->Main();
    Frames(1);
    EXPECT_EQ(engine().Scenes().ActiveScene()->name(), "Game");
}

}  // namespace
}  // namespace brondel
