/*
 * Tests the player component inside a running engine, with a synthetic clip instead of a media
 * file. The fixture registers the clip, puts a player on an object and removes the engine's mixer;
 * a test moves time with Frames and Advance. Tests about sound attach the fixture's own mixer and
 * render it by hand to hear what the player sends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/media/MediaSystem.h"
#include "platform/media/VideoPlayerComponent.h"
#include "platform/media/audio/AudioMixer.h"
#include "platform/media/synthetic/SyntheticVideoDecoder.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

constexpr double kClipSeconds = 2.0;

class VideoPlayerComponentTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // The tests plug in a mixer of their own, one they can render by hand.
        MediaSystem::Of(engine()).SetAudioMixer(nullptr);
        LoadScene();
        // The entry gives width, height, frame rate, length and tone frequency. It is filed under
        // the same string that SetUrl gets below, which is how the player finds it.
        videoCatalog().Add(kClip, {64, 48, 30.0, kClipSeconds, 440.0});
        player = &engine().CreateObject("VideoPlayer").AddComponent<VideoPlayerComponent>();
        player->SetUrl(kClip);
    }
    // Returns the largest absolute sample over both channels. Rendering uses the sound up, so a
    // second call hears what follows, not the same block again.
    float RenderPeak(size_t frames) {
        std::vector<float> block(frames * kMixChannels);
        mixer.Render(block.data(), frames);
        float peak = 0;
        for (float sample : block) peak = std::max(peak, std::abs(sample));
        return peak;
    }

    const std::string kClip = "/clips/tone.mp4";
    // Belongs to the engine object it was added to, so the fixture must not delete it.
    VideoPlayerComponent* player = nullptr;
    AudioMixer mixer{log()};
};

TEST_F(VideoPlayerComponentTest, EventsComeFromTheFrameOnTheMainThread) {
    std::vector<std::string> events;
    std::thread::id thread;
    // Declared after the locals its handler captures by reference, so the subscription is released
    // before they are.
    const Subscription prepared = player->prepareCompleted.AddListener([&](VideoPlayerComponent& source) {
        events.push_back("prepared");
        thread = std::this_thread::get_id();
        EXPECT_EQ(&source, player);
    });
    const Subscription ended = player->loopPointReached.AddListener([&](VideoPlayerComponent&) { events.push_back("end"); });
    player->Play();
    EXPECT_TRUE(events.empty());  // nothing happens inside the call
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"prepared"});
    EXPECT_EQ(thread, std::this_thread::get_id());
    // Goes 0.1 s past the clip's length, so the end event is due inside this advance.
    Advance(kClipSeconds + 0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "end"}));
    EXPECT_FALSE(player->isPlaying());
}

// A screen that listens to the player, the way app screens do: the subscription is its member.
class PlayerWatcher : public Component {
    DECLARE_COMPONENT("Tests.PlayerWatcher")
public:
    // Goes away with the component, and that is what removes the listener from the player.
    Subscription prepared;
};

TEST_F(VideoPlayerComponentTest, HandlersOfADestroyedOwnerAreNotCalled) {
    GameObject& screen = engine().CreateObject("Screen");
    PlayerWatcher& owner = screen.AddComponent<PlayerWatcher>();
    int calls = 0;
    owner.prepared = player->prepareCompleted.AddListener([&](VideoPlayerComponent&) { ++calls; });
    engine().Destroy(screen);
    Frames(1);  // the destroy lands at the end of the frame
    // Prepared only after the owner is gone, so the event fires with the old handler as its only
    // possible listener. The listener count then shows that the handler was removed, not merely
    // skipped.
    player->Prepare();
    Frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(player->prepareCompleted.listenerCount(), 0u);
}

// Playback starts with no mixer, which is logged and leaves the sound unrouted. A mixer set later
// must be picked up by the clip already playing, without another Play.
TEST_F(VideoPlayerComponentTest, SoundGoesThroughTheMixerOnceThereIsOne) {
    player->Play();
    Frames(3);
    EXPECT_FALSE(player->audioRouted());
    EXPECT_TRUE(log().Contains("no audio mixer yet"));

    MediaSystem::Of(engine()).SetAudioMixer(&mixer);
    Frames(3);
    ASSERT_TRUE(player->audioRouted());
    EXPECT_GT(RenderPeak(400), 0.1f);

    // Muting works per track: track 0 falls to exact silence while track 1 still reports that it
    // is not muted.
    player->SetDirectAudioMute(0, true);
    Frames(1);
    EXPECT_EQ(RenderPeak(400), 0.0f);
    EXPECT_TRUE(player->GetDirectAudioMute(0));
    EXPECT_FALSE(player->GetDirectAudioMute(1));
}

TEST_F(VideoPlayerComponentTest, OutputModeNoneKeepsTheSoundOutOfTheMixer) {
    MediaSystem::Of(engine()).SetAudioMixer(&mixer);
    // The mixer is already attached, so the output mode alone has to keep the sound out.
    player->SetAudioOutputMode(VideoAudioOutputMode::None);
    player->Play();
    Frames(3);
    EXPECT_FALSE(player->audioRouted());
    EXPECT_EQ(RenderPeak(400), 0.0f);
}

TEST_F(VideoPlayerComponentTest, DisablingTheObjectStopsPlayback) {
    player->Play();
    Advance(0.5);
    ASSERT_TRUE(player->isPlaying());
    // No frame runs before the checks, so playback must stop inside this call. The time goes back
    // to 0, as after a stop rather than a pause.
    player->gameObject().SetActive(false);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->time(), 0.0);
}

TEST_F(VideoPlayerComponentTest, WithoutAVideoBackendNothingPreparesAndTheLogSaysWhy) {
    // The factory is emptied before the second player is created; the fixture's player is not used
    // here.
    MediaSystem::Of(engine()).SetVideoPlayerFactory({});
    auto& orphan = engine().CreateObject("Orphan").AddComponent<VideoPlayerComponent>();
    orphan.SetUrl(kClip);
    orphan.Play();
    Advance(0.5);
    EXPECT_FALSE(orphan.isPrepared());
    EXPECT_TRUE(log().Contains("no video backend was chosen"));
}

// The request alone must leave the state undetermined; only the answer settles it, and no frame
// has to run in between.
TEST_F(VideoPlayerComponentTest, CameraRequestsWaitForAnAnswerWhenAsked) {
    MediaSystem& media = MediaSystem::Of(engine());
    media.SetCameraPrompt(CameraPrompt::WaitForAnswer);
    media.RequestCameraAuthorization();
    EXPECT_EQ(media.cameraAuthorization(), CameraAuthorization::NotDetermined);
    media.AnswerCameraAuthorization(true);
    EXPECT_EQ(media.cameraAuthorization(), CameraAuthorization::Granted);
}

}  // namespace
}  // namespace platform
