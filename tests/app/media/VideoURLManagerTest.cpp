/*
 * Checks the playlist manager's buttons: next, previous, loop, shuffle, flip and mute. SetUp
 * offers three synthetic clips of one second and records the URL of each completed prepare, which
 * gives the order in which clips were loaded. The manager's fields can be set after it is created
 * because loading begins in Start, on the first frame.
 */
#include <gtest/gtest.h>

#include "media/VideoURLManager.h"
#include "platform/core/Screen.h"
#include "platform/media/VideoPlayerComponent.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

class VideoURLManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        LoadScene();
        for (const char* url : {"/v/a.mp4", "/v/b.mp4", "/v/c.mp4"}) videoCatalog().Add(url, {32, 24, 30.0, 1.0, 0});
        player = &engine().CreateObject("VideoPlayer").AddComponent<platform::VideoPlayerComponent>();
        player->prepareCompleted.AddListener([this](platform::VideoPlayerComponent& p) { played.push_back(p.url()); }).Detach();
        manager = &engine().CreateObject("VideoURLManager").AddComponent<VideoURLManager>();
        manager->m_VideoPlayer = player->SelfRef<platform::VideoPlayerComponent>();
        manager->m_VideoURLS = {"/v/a.mp4", "/v/b.mp4", "/v/c.mp4"};
        // Wider than high, so that swapping the sides can be seen in the flip test.
        manager->m_RenderTexture = std::make_shared<platform::Texture>(640, 360);
        image = &engine().CreateObject("RawImage").AddComponent<platform::RawImage>();
        manager->m_RawImage = image->SelfRef<platform::RawImage>();
    }

    platform::VideoPlayerComponent* player = nullptr;
    VideoURLManager* manager = nullptr;
    platform::RawImage* image = nullptr;
    std::vector<std::string> played;
};

TEST_F(VideoURLManagerTest, PlaysThroughThePlaylistAndStopsAtTheEndUnlessLooping) {
    Frames(1);  // Start loads the first URL
    // Three clips of 1 s take 3 s; the other 0.6 s covers the prepares between them.
    Advance(3.6);
    EXPECT_EQ(played, (std::vector<std::string>{"/v/a.mp4", "/v/b.mp4", "/v/c.mp4"}));
    EXPECT_TRUE(log().Contains("Reached the end"));
    EXPECT_FALSE(player->isPlaying());

    manager->OnClick_Loop();
    // The playlist ended on index 2, so next goes to 0, and previous from 0 goes back to 2.
    manager->OnClick_Next();  // wraps to the first, now from the cache
    EXPECT_TRUE(log().Contains("Exists"));
    EXPECT_EQ(manager->m_VideoClipIndex, 0);
    EXPECT_TRUE(player->isPlaying());
    manager->OnClick_Previous();
    EXPECT_EQ(manager->m_VideoClipIndex, 2);
}

TEST_F(VideoURLManagerTest, ShufflePicksFromThePlaylist) {
    // Must be set before the first frame, when Start would load the first URL.
    manager->m_LoadOnAwake = false;
    Frames(1);
    manager->OnClick_Shuffle();
    // The picks are random, so the test checks just what holds for each one: an index from 0 to 2,
    // and a player already given the URL at that index.
    for (int i = 0; i < 10; ++i) {
        manager->OnClick_Next();
        ASSERT_GE(manager->m_VideoClipIndex, 0);
        ASSERT_LT(manager->m_VideoClipIndex, 3);
        EXPECT_EQ(player->url(), manager->m_VideoURLS[manager->m_VideoClipIndex]);
    }
}

TEST_F(VideoURLManagerTest, FlipSwapsTheTextureAndTheOrientationBothWays) {
    manager->m_LoadOnAwake = false;
    Frames(1);
    manager->OnClick_FlipOrientation();
    EXPECT_EQ(engine().services().screen->orientation, platform::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(manager->m_RenderTexture->width, 360);
    EXPECT_EQ(manager->m_RenderTexture->height, 640);
    // The image and the player must share the manager's current texture, or frames would be drawn
    // where they are not shown.
    EXPECT_EQ(image->texture, manager->m_RenderTexture);
    EXPECT_EQ(player->targetTexture(), manager->m_RenderTexture);
    manager->OnClick_FlipOrientation();
    EXPECT_EQ(engine().services().screen->orientation, platform::ScreenOrientation::Portrait);
    EXPECT_EQ(manager->m_RenderTexture->width, 640);
}

// Mute is read from the player's audio track 0, and the second press must undo the first.
TEST_F(VideoURLManagerTest, MuteTogglesTrackZero) {
    Frames(1);
    manager->OnClick_ToggleMute();
    EXPECT_TRUE(player->GetDirectAudioMute(0));
    manager->OnClick_ToggleMute();
    EXPECT_FALSE(player->GetDirectAudioMute(0));
}

}  // namespace
}  // namespace brondel
