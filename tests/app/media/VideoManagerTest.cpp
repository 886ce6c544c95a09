/*
 * Checks how the call screen's video manager picks a clip, starts, stops and clears it, and
 * handles its end, using synthetic clips that exist only as catalogue entries. A test chooses a
 * character, which starts a prepare, and the outcome shows after the engine has run some frames.
 * The forceStop flag links the calls: while it is set PlayVideo() waits, and a completed prepare
 * clears it. The loading object mirrors this from the user's side, hidden once a clip is ready and
 * shown again when it ends.
 */
#include <gtest/gtest.h>

#include "data/ContentLibrary.h"
#include "media/VideoManager.h"
#include "platform/media/VideoPlayerComponent.h"
#include "platform/media/synthetic/SyntheticVideoDecoder.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

// The shipped character carries a clip of its own; the downloaded one has just a name, which leads
// to a file in the data folder.
constexpr int kShippedCharacter = 1;
constexpr int kDownloadedCharacter = 2;
constexpr double kClipSeconds = 3.0;
constexpr double kFrameRate = 30.0;

// The call screen's player: the player sits under a hidden parent, as in the call screen, and
// the manager's fields are set before it wakes.
class VideoManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        LoadScene();
        auto& characters = *engine().State<ContentLibrary>().characters;
        CharacterConfig shipped;
        shipped.index = kShippedCharacter;
        shipped.nameVideo = "shipped";
        shipped.clip.push_back(AssetRef{1, "clips/shipped.mp4"});
        CharacterConfig downloaded;
        downloaded.index = kDownloadedCharacter;
        downloaded.nameVideo = "downloaded";
        characters.dataList = {shipped, downloaded};
        // The shipped one has a downloaded file too; it must not be used.
        videoCatalog().Add(engine().services().contentFolder / "clips/shipped.mp4", {64, 48, kFrameRate, kClipSeconds, 0});
        videoCatalog().Add(DownloadedFile("shipped"), {32, 32, kFrameRate, kClipSeconds, 0});

        platform::GameObject& screen = engine().CreateObject("ScreenCalling");
        // Hidden at first, so the player cannot be active until the manager shows its parent. The
        // first test relies on this to prove that choosing a character does so.
        platform::GameObject& holder = engine().CreateObject("VideoHolder");
        holder.SetParent(&screen);
        holder.SetActive(false);
        platform::GameObject& playerObject = engine().CreateObject("VideoPlayer");
        playerObject.SetParent(&holder);
        player = &playerObject.AddComponent<platform::VideoPlayerComponent>();
        player->SetTargetTexture(texture);
        loading = &engine().CreateObject("loading");
        loading->SetParent(&screen);

        platform::GameObject& managerObject = engine().CreateObject("VideoManager");
        managerObject.SetParent(&screen);
        managerObject.SetActive(false);
        manager = &managerObject.AddComponent<VideoManager>();
        manager->m_VideoPlayer = player->SelfRef<platform::VideoPlayerComponent>();
        manager->loading = loading->SelfRef();
        managerObject.SetActive(true);
    }

    std::filesystem::path DownloadedFile(const std::string& name) const { return dataFolder() / (name + ".mp4"); }
    // Not called by SetUp, so the downloaded character's file is missing unless a test adds it;
    // the missing-file test depends on that.
    void AddDownloadedClip() { videoCatalog().Add(DownloadedFile("downloaded"), {64, 48, kFrameRate, kClipSeconds, 0}); }
    // Reads the frame number back out of the drawn pixels, so it reports what is on the texture
    // and not what the player claims.
    int Frame() const { return platform::SyntheticFrameIndex(*texture); }

    std::shared_ptr<platform::Texture> texture = std::make_shared<platform::Texture>();
    platform::VideoPlayerComponent* player = nullptr;
    platform::GameObject* loading = nullptr;
    VideoManager* manager = nullptr;
};

TEST_F(VideoManagerTest, ShippedClipWinsOverADownloadedFileAndTheHolderIsShown) {
    manager->ChangeVideoSceneCall(kShippedCharacter);
    // Checked before a frame has run: the holder must be shown within the call itself.
    EXPECT_TRUE(player->gameObject().activeInHierarchy());
    Frames(1);
    ASSERT_TRUE(player->isPrepared());
    EXPECT_EQ(player->source(), platform::VideoSourceMode::Clip);
    EXPECT_EQ(player->preparedClip()->path.filename(), "shipped.mp4");
    EXPECT_EQ(player->preparedClip()->width, 64);  // not the 32 x 32 file in the data folder
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(VideoManager::instance(), manager);
}

TEST_F(VideoManagerTest, ALiveInstanceIsKeptAndTheCallScenesNextLoadPublishesItsOwn) {
    // A second manager that wakes while the first is alive must not take over the shared instance.
    engine().CreateObject("SecondManager").AddComponent<VideoManager>();
    EXPECT_EQ(VideoManager::instance(), manager);

    LoadScene();  // the user leaves the call scene and comes back to it
    Frames(1);
    EXPECT_EQ(VideoManager::instance(), nullptr);
    VideoManager& next = engine().CreateObject("VideoManager").AddComponent<VideoManager>();
    EXPECT_EQ(VideoManager::instance(), &next);
}

// PlayVideo() comes before the clip is prepared, so the request has to be remembered and carried
// out when the prepare completes. A frame above 0 shows that playback has moved on and not merely
// drawn its first picture.
TEST_F(VideoManagerTest, DownloadedCharacterPlaysItsFileFromTheDataFolder) {
    AddDownloadedClip();
    manager->ChangeVideoSceneCall(kDownloadedCharacter);
    manager->PlayVideo();
    Frames(2);
    EXPECT_EQ(player->url(), DownloadedFile("downloaded").string());
    EXPECT_TRUE(manager->Isplaying());
    EXPECT_GT(Frame(), 0);
}

// A failed prepare leaves the play request waiting. The loading object stays up even after a full
// second, and the log gives the path that could not be opened.
TEST_F(VideoManagerTest, MissingDownloadedFileNeverBecomesPreparedAndSaysWhy) {
    loading->SetActive(true);
    manager->ChangeVideoSceneCall(kDownloadedCharacter);
    manager->PlayVideo();
    Advance(1.0);
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(manager->Isplaying());
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_TRUE(log().Contains("cannot prepare '" + DownloadedFile("downloaded").string() + "'"));
}

// The shipped clip is prepared first, so that the failed lookup has something to disturb. It must
// still be prepared afterwards.
TEST_F(VideoManagerTest, UnknownCharacterLeavesThePlayerAloneAndLogs) {
    manager->ChangeVideoSceneCall(kShippedCharacter);
    Frames(1);
    manager->ChangeVideoSceneCall(99);
    Frames(1);
    EXPECT_TRUE(log().Contains("no character with index 99"));
    EXPECT_TRUE(player->isPrepared());
}

// The second of waiting shows that time alone does not release the play request. Restart() begins
// a new prepare, and its completion frees the PlayVideo() call made earlier, with no second call
// needed.
TEST_F(VideoManagerTest, AfterForceStopPlayVideoWaitsForTheNextPreparedEvent) {
    manager->ChangeVideoSceneCall(kShippedCharacter);
    manager->ForceStop();  // stopped before the clip was ready: that prepare is gone
    manager->PlayVideo();
    Advance(1.0);
    EXPECT_TRUE(manager->forceStop);
    EXPECT_FALSE(manager->Isplaying());
    EXPECT_TRUE(loading->activeSelf());

    manager->Restart();
    EXPECT_TRUE(log().Contains("Prepare .."));
    Frames(1);  // prepared: the latch opens, and the waiting routine steps one frame on and plays
    EXPECT_FALSE(manager->forceStop);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_TRUE(manager->Isplaying());
    // One step from the start at 30 frames a second is 1/30 s, about 0.033, which is frame 1.
    EXPECT_NEAR(player->time(), 1.0 / kFrameRate, 1e-9);
    EXPECT_EQ(Frame(), 1);
}

TEST_F(VideoManagerTest, RestartOnAPreparedPlayerOpensTheLatchAtOnce) {
    manager->ChangeVideoSceneCall(kShippedCharacter);
    Frames(1);
    // Set by hand so that the clip stays prepared while the latch is closed. No frame runs after
    // Restart(), so the latch cannot be waiting for another prepared event.
    manager->forceStop = true;
    manager->Restart();
    EXPECT_FALSE(manager->forceStop);
    EXPECT_FALSE(loading->activeSelf());
}

// Every byte counts here, alpha included: black pixels with alpha 255 would fail. The checks
// before ClearVideo() make sure there was a visible picture to erase.
TEST_F(VideoManagerTest, ClearVideoLeavesTheTextureFullyTransparent) {
    manager->ChangeVideoSceneCall(kShippedCharacter);
    manager->PlayVideo();
    Advance(0.5);
    ASSERT_GT(texture->width, 0);
    ASSERT_NE(texture->Pixel(0, 0)[3], 0);  // a picture is showing
    manager->ClearVideo();
    Advance(0.5);  // and nothing is drawn into it afterwards
    for (size_t i = 0; i < texture->rgba.size(); ++i) ASSERT_EQ(texture->rgba[i], 0) << "byte " << i;
    EXPECT_FALSE(manager->Isplaying());
}

TEST_F(VideoManagerTest, ClipEndEndsTheCallOnlyWithAutoPlay) {
    int endCalls = 0;
    int sounds = 0;
    manager->endCallActive = [&] { ++endCalls; };
    manager->playLongEndCallSound = [&] { ++sounds; };
    // Both passes share the counters, so the order matters. The pass without auto-play runs first
    // and must leave them at 0; the second brings each to exactly 1. Reversed, the pass without
    // auto-play would start from 1 and fail.
    for (bool autoPlay : {false, true}) {
        SCOPED_TRACE(autoPlay);
        manager->m_AutoPlay = autoPlay;
        manager->forceStop = false;
        manager->ChangeVideoSceneCall(kShippedCharacter);
        manager->PlayVideo();
        // The extra half second leaves room for the prepare and for the end of the 3 s clip to be
        // handled.
        Advance(kClipSeconds + 0.5);
        EXPECT_TRUE(loading->activeSelf());
        EXPECT_EQ(manager->forceStop, autoPlay);
        EXPECT_EQ(endCalls, autoPlay ? 1 : 0);
        EXPECT_EQ(sounds, autoPlay ? 1 : 0);
        EXPECT_EQ(player->isPrepared(), !autoPlay);  // the automatic end stops the player
    }
}

}  // namespace
}  // namespace brondel
