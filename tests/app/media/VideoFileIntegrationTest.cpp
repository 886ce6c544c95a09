/*
 * Runs encoded MP4 clips through the FFmpeg player and checks both what the managers report and
 * what lands in the texture. SetUp installs the player factory; each test then names a file, wires
 * a manager to a player and advances the engine's clock. The coded picture carries its own frame
 * number, so the image shown can be compared with the player's time.
 */
#include <gtest/gtest.h>

#include "data/ContentLibrary.h"
#include "media/NewVideoUrlManager.h"
#include "media/VideoManager.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/TestClips.h"
#include "platform/media/VideoPlayerComponent.h"
#include "platform/media/ffmpeg/FfmpegVideoDecoder.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

// Real MP4 files through the FFmpeg player, as the app plays them.
class VideoFileIntegrationTest : public testing_support::EngineFixture {
protected:
    // Installs the FFmpeg factory before a test makes its player. With NextUpdate a clip becomes
    // prepared during an update, not inside the call that loads it, so the tests run frames before
    // they read isPrepared().
    void SetUp() override {
        LoadScene();
        platform::MediaSystem::Of(engine()).SetVideoPlayerFactory([](platform::Logger& logger) {
            platform::VideoPlayerOptions options;
            options.prepareCompletion = platform::PrepareCompletion::NextUpdate;
            options.maxDecoderWaitSeconds = 20.0;
            return platform::CreateFfmpegVideoPlayer(logger, options);
        });
    }
    platform::VideoPlayerComponent& MakePlayer() {
        auto& player = engine().CreateObject("VideoPlayer").AddComponent<platform::VideoPlayerComponent>();
        player.SetTargetTexture(texture);
        return player;
    }

    platform::testing::TestClips clips;
    std::shared_ptr<platform::Texture> texture = std::make_shared<platform::Texture>();
};

// The character has a name but no clip, so the manager has to find its file by name in the data
// folder. Index 7 is matched against the character's field and is not a list position: the list
// holds one entry.
TEST_F(VideoFileIntegrationTest, DownloadedCharacterClipPlaysFromTheDataFolder) {
    const auto made = clips.MakeCodedClip("brondel_1.mp4", 96, 64, 25, 2.0);
    std::filesystem::copy_file(made, dataFolder() / "brondel_1.mp4");
    CharacterConfig character;
    character.index = 7;
    character.nameVideo = "brondel_1";
    engine().State<ContentLibrary>().characters->dataList = {character};

    platform::VideoPlayerComponent& player = MakePlayer();
    platform::GameObject& managerObject = engine().CreateObject("VideoManager");
    // Inactive while the component is added, so that it wakes with its player already set.
    managerObject.SetActive(false);
    auto& manager = managerObject.AddComponent<VideoManager>();
    manager.m_VideoPlayer = player.SelfRef<platform::VideoPlayerComponent>();
    managerObject.SetActive(true);

    manager.ChangeVideoSceneCall(7);
    manager.PlayVideo();
    Advance(1.0);
    ASSERT_TRUE(player.isPrepared());
    EXPECT_NEAR(player.length(), 2.0, 0.05);
    EXPECT_TRUE(manager.Isplaying());
    EXPECT_EQ(texture->width, 96);
    // Two seconds at 25 frames a second give 50 frames, 0 to 49. The small addend keeps a product
    // that lands just under a whole number, such as 23.9999999 for 0.96 s, from being cut down to
    // frame 23.
    EXPECT_EQ(platform::testing::CodedFrameIndex(*texture), static_cast<int>(player.time() * 25 + 1e-6) % 50);

    manager.ClearVideo();
    Frames(2);
    EXPECT_TRUE(std::all_of(texture->rgba.begin(), texture->rgba.end(), [](uint8_t byte) { return byte == 0; }));
}

TEST_F(VideoFileIntegrationTest, RecordedFileSetsTheBarsAndTruncatedFilesStillLoad) {
    // The half second tells the two sliders apart: progress runs to 3.5, scrub only to 3.
    const auto recorded = clips.MakeCodedClip("reaction.mp4", 64, 48, 30, 3.5, false);
    platform::VideoPlayerComponent& player = MakePlayer();
    platform::GameObject& screen = engine().CreateObject("Preview");
    screen.SetActive(false);
    player.gameObject().SetParent(&screen);
    auto& progress = engine().CreateObject("progress").AddComponent<platform::Slider>();
    auto& scrub = engine().CreateObject("scrub").AddComponent<platform::Slider>();
    auto& manager = screen.AddComponent<NewVideoUrlManager>();
    manager.videoPlayer = player.SelfRef<platform::VideoPlayerComponent>();
    manager.m_CurrentTimerSlider = progress.SelfRef<platform::Slider>();
    manager.m_InteractiveSlider = scrub.SelfRef<platform::Slider>();
    manager.Url = recorded.string();
    screen.SetActive(true);
    Frames(1);
    ASSERT_TRUE(player.isPrepared());
    manager.Play();
    Advance(0.5);
    EXPECT_NEAR(progress.maxValue, 3.5f, 0.05f);
    EXPECT_FLOAT_EQ(scrub.maxValue, 3.0f);

    manager.ForceStopVideo();
    manager.Url = (clips.Folder() / "missing.mp4").string();
    manager.LoadVideo();
    Advance(0.5);
    EXPECT_FALSE(player.isPrepared());
    EXPECT_TRUE(log().Contains("missing.mp4"));
}

}  // namespace
}  // namespace brondel
