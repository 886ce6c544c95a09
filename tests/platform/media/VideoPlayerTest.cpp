/*
 * Runs one set of video player checks against two back ends, one synthetic and one using ffmpeg,
 * so both must behave alike. The test files are built once and shared, and the synthetic back end
 * is told about the same paths, so a test can use one address for both. A fixture makes a new
 * player per test, gives it a texture and counts its events. Tests then drive time by hand through
 * Update: a Prepare or Play needs one Update to finish preparing, and the Updates after that move
 * the clock. What is shown is checked by reading a frame index back from the texture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>

#include "platform/core/Log.h"
#include "platform/media/TestClips.h"
#include "platform/media/VideoPlayer.h"
#include "platform/media/ffmpeg/FfmpegVideoDecoder.h"
#include "platform/media/synthetic/SyntheticVideoDecoder.h"

namespace platform {
namespace {

// At 30 frames a second this gives 381 frames, numbered 0 to 380. The length is a whole number of
// 0.1 s steps, which the end and looping tests count on.
constexpr double kClipSeconds = 12.7;
constexpr int kFrameRate = 30;
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Made once for the whole suite: encoding is the slow part.
struct SharedClips {
    // Must stay the first member: the initialisers below run in declaration order and use it. It
    // is also destroyed last, taking the folder with it.
    testing::TestClips clips;
    std::filesystem::path coded = clips.MakeCodedClip("coded.mp4", kWidth, kHeight, kFrameRate, kClipSeconds);
    // Keeps half of the bytes of a good clip. The tests expect such a file to be refused, not
    // played as far as it goes.
    std::filesystem::path truncated = clips.MakeTruncatedCopy(coded, "truncated.mp4", 0.5);
    std::filesystem::path garbage = clips.MakeFile("garbage.mp4", std::string(4096, '\x5a') + "not a video at all");
    std::filesystem::path empty = clips.MakeFile("empty.mp4", "");
    // Just a path in the folder; no file is created for it.
    std::filesystem::path missing = clips.Folder() / "missing.mp4";
    // One sound track per language, each its own tone.
    std::filesystem::path voiced = clips.MakeClipWithTracks("voiced.mp4", 2.0, {300, 700, 1100});
};

// The clips are made on the first call, so the cost falls on the first test that needs them, and
// the folder lives until the program exits.
SharedClips& Clips() {
    static SharedClips clips;
    return clips;
}

// What differs between the implementations under test: how to make a player, how to read a frame
// index from its picture, and how loud its tone is.
struct Backend {
    const char* name;
    // Runs in SetUp, not when the table is built, so touching Clips() inside it does not encode
    // anything during static initialisation.
    std::function<std::unique_ptr<VideoPlayer>(Logger&)> make;
    std::function<int(const Texture&)> frameIndex;
    // Peak of the tone the backend's clip carries.
    float tonePeak;
};

// googletest finds this by argument lookup and uses it to print the parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }

// Both back ends get the same options. The tests rely on a Prepare being complete at the very next
// Update and on the right frame being in the texture as soon as a call returns.
VideoPlayerOptions ExactOptions() {
    VideoPlayerOptions options;
    options.prepareCompletion = PrepareCompletion::NextUpdate;
    options.maxDecoderWaitSeconds = 20.0;
    return options;
}

// The index is taken modulo 50 for the synthetic back end too, because the ffmpeg clip can tell
// only 50 grey levels apart. The peaks differ as the two sources carry their tone at different
// levels, so the sound test reads the expected value from here.
const Backend kBackends[] = {
    {"Synthetic",
     [](Logger& logger) {
         auto catalog = std::make_shared<SyntheticVideoCatalog>();
         // Registered under the real file's path with the same size, rate, length and tone, so
         // UseCodedClip works for either back end.
         catalog->Add(Clips().coded, {kWidth, kHeight, kFrameRate, kClipSeconds, 440.0});
         // The first tone stands apart from the list of further ones; together they make the three
         // tracks, in the same order as in the encoded file.
         catalog->Add(Clips().voiced, {64, 48, 20, 2.0, 300.0, {700.0, 1100.0}});
         return CreateSyntheticVideoPlayer(logger, catalog, ExactOptions());
     },
     [](const Texture& texture) { return SyntheticFrameIndex(texture) % 50; }, 0.5f},
    {"Ffmpeg", [](Logger& logger) { return CreateFfmpegVideoPlayer(logger, ExactOptions()); },
     [](const Texture& texture) { return testing::CodedFrameIndex(texture); }, 0.125f},
};

class VideoPlayerTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        m_player = GetParam().make(m_logger);
        m_player->SetTargetTexture(m_texture);
        // The tests count events long after SetUp returns, so the subscription is detached from
        // the handle that would otherwise be dropped here.
        m_player
            ->AddPreparedListener([this] {
                ++m_prepared;
                m_eventThread = std::this_thread::get_id();
            })
            .Detach();
        m_player->AddEndReachedListener([this] { ++m_ended; }).Detach();
    }

    void UseCodedClip() { m_player->SetUrl(Clips().coded.string()); }
    int Frame() const { return GetParam().frameIndex(*m_texture); }
    // The small addition keeps a product that rounds to just under a whole number from giving the
    // frame before. For example 2.3 s is frame 69, which reads as 19.
    static int ExpectedFrame(double seconds) { return static_cast<int>(std::floor(seconds * kFrameRate + 1e-6)) % 50; }
    void Run(int updates, double dt) {
        for (int i = 0; i < updates; ++i) {
            m_player->Update(dt);
        }
    }
    // Largest sample heard over a second of playback, and how many frames came out.
    std::pair<float, size_t> Listen() {
        float peak = 0.0f;
        size_t frames = 0;
        std::vector<float> block(size_t{2400} * kMixChannels);
        for (int i = 0; i < 20; ++i) {
            m_player->Update(0.05);
            // Read may give fewer frames than asked. Only the frames it reports are looked at,
            // since the rest of the block still holds older samples.
            const size_t got = m_player->AudioStream()->Read(block.data(), 2400);
            frames += got;
            for (size_t s = 0; s < got * kMixChannels; ++s) {
                peak = std::max(peak, std::abs(block[s]));
            }
        }
        return {peak, frames};
    }

    // The pitch of what is heard over half a second, from the sign changes of one channel.
    double HeardHz() {
        // Counts sign changes and halves them, as a tone crosses zero twice per cycle: 300 Hz over
        // half a second gives about 300 crossings, so 300 / 2 / 0.5 = 300. The last sample is kept
        // from block to block so a crossing at a border is not lost.
        size_t crossings = 0;
        size_t frames = 0;
        float last = 0.0f;
        std::vector<float> block(size_t{2400} * kMixChannels);
        for (int i = 0; i < 10; ++i) {
            m_player->Update(0.05);
            const size_t got = m_player->AudioStream()->Read(block.data(), 2400);
            for (size_t f = 0; f < got; ++f) {
                const float sample = block[f * kMixChannels];
                // Exact zeros are skipped, so a wave that passes through zero on a sample still
                // counts as one crossing.
                if (sample != 0.0f && last != 0.0f && (sample > 0.0f) != (last > 0.0f)) ++crossings;
                if (sample != 0.0f) last = sample;
            }
            frames += got;
        }
        // Time is taken from the frames received, not from the updates, so short reads do not
        // lower the pitch. With no sound at all the answer is 0 instead of a division by zero.
        return frames == 0 ? 0.0 : static_cast<double>(crossings) / 2.0 / (static_cast<double>(frames) / kMixSampleRate);
    }

    // The logger and texture are declared before the player, so they are still alive when the
    // player is destroyed.
    Logger m_logger;
    std::shared_ptr<Texture> m_texture = std::make_shared<Texture>();
    std::unique_ptr<VideoPlayer> m_player;
    int m_prepared = 0;
    int m_ended = 0;
    // Holds the id of no thread until the prepared event fires, so comparing it with the test's
    // thread also proves the listener ran.
    std::thread::id m_eventThread;
};

TEST_P(VideoPlayerTest, PreparedReportsLengthAndShowsTheFirstFrame) {
    UseCodedClip();
    m_player->Prepare();
    // A zero step completes the preparation without moving the clock.
    m_player->Update(0.0);
    ASSERT_TRUE(m_player->IsPrepared());
    EXPECT_NEAR(m_player->Length(), kClipSeconds, 1e-3);
    EXPECT_EQ(m_texture->width, kWidth);
    EXPECT_EQ(m_texture->height, kHeight);
    EXPECT_EQ(m_texture->rgba.size(), static_cast<size_t>(kWidth * kHeight * 4));
    // A texture starts at version 0, so anything higher means a picture was written.
    EXPECT_GT(m_texture->version, 0u);
    EXPECT_EQ(Frame(), 0);
    // The alpha byte of the first pixel: video frames must be opaque.
    EXPECT_EQ(m_texture->rgba[3], 255);
    ASSERT_TRUE(m_player->PreparedClip());
    EXPECT_NEAR(m_player->PreparedClip()->length, kClipSeconds, 1e-3);
}

TEST_P(VideoPlayerTest, PreparedEventArrivesOnlyFromUpdateOnTheCallingThreadAndOnEveryPrepare) {
    UseCodedClip();
    m_player->Prepare();
    EXPECT_FALSE(m_player->IsPrepared());
    EXPECT_EQ(m_prepared, 0);
    m_player->Update(0.0);
    EXPECT_EQ(m_prepared, 1);
    EXPECT_EQ(m_eventThread, std::this_thread::get_id());

    // Preparing a player that is already prepared must report again, and again only from Update.
    m_player->Prepare();
    EXPECT_EQ(m_prepared, 1);
    m_player->Update(0.0);
    EXPECT_EQ(m_prepared, 2);
    Run(3, 0.1);
    EXPECT_EQ(m_prepared, 2);
}

TEST_P(VideoPlayerTest, PlayOnAnUnpreparedPlayerPreparesThenPlays) {
    UseCodedClip();
    m_player->Play();
    EXPECT_TRUE(m_player->IsPlaying());
    EXPECT_FALSE(m_player->IsPrepared());
    // This step is used up by preparing; its 0.1 s is not added to the clock.
    m_player->Update(0.1);
    EXPECT_EQ(m_prepared, 1);
    // The clock starts on the frame after the one that reported prepared.
    EXPECT_DOUBLE_EQ(m_player->Time(), 0.0);
    Run(3, 0.1);
    EXPECT_NEAR(m_player->Time(), 0.3, 1e-9);
    EXPECT_EQ(Frame(), ExpectedFrame(0.3));
}

TEST_P(VideoPlayerTest, StopRewindsDropsPreparedAndPlayWaitsForANewPreparedEvent) {
    UseCodedClip();
    m_player->Play();
    // One update prepares and the other ten move the clock to 1.0 s.
    Run(11, 0.1);
    ASSERT_NEAR(m_player->Time(), 1.0, 1e-9);
    m_player->Stop();
    EXPECT_FALSE(m_player->IsPrepared());
    EXPECT_FALSE(m_player->IsPlaying());
    EXPECT_DOUBLE_EQ(m_player->Time(), 0.0);

    m_player->Play();
    EXPECT_EQ(m_prepared, 1);
    m_player->Update(0.1);
    EXPECT_EQ(m_prepared, 2);
    EXPECT_EQ(Frame(), 0);
    m_player->Update(0.1);
    EXPECT_EQ(Frame(), ExpectedFrame(0.1));
}

TEST_P(VideoPlayerTest, FramesFollowTheClockGivenToUpdateAndPauseHoldsThem) {
    UseCodedClip();
    m_player->Play();
    m_player->Update(0.0);
    const double dt = 1.0 / kFrameRate;
    int done = 0;
    // The numbers are running totals, so each round plays only the difference: 1, 1, 27, 1, 31 and
    // 39 updates. Added-up steps of 1/30 s are not exact, so the player has to tolerate rounding
    // when it picks a frame.
    for (const int frame : {1, 2, 29, 30, 61, 100}) {
        SCOPED_TRACE(frame);
        Run(frame - done, dt);
        done = frame;
        EXPECT_EQ(Frame(), frame % 50);
    }
    m_player->Pause();
    const double pausedAt = m_player->Time();
    const uint64_t version = m_texture->version;
    // These 2.5 s must be ignored while paused. An unchanged version shows the texture was not
    // even rewritten.
    Run(5, 0.5);
    EXPECT_DOUBLE_EQ(m_player->Time(), pausedAt);
    EXPECT_EQ(m_texture->version, version);
    EXPECT_TRUE(m_player->IsPrepared());
    m_player->Play();
    Run(1, dt);
    EXPECT_EQ(Frame(), 101 % 50);
}

TEST_P(VideoPlayerTest, EndReachedFiresOnceAtTheEndAndPlayStartsOver) {
    UseCodedClip();
    m_player->Play();
    m_player->Update(0.0);
    int updatesUntilEnd = 0;
    // The limit of 200 stops the loop if the end event never comes; 127 steps of 0.1 s make 12.7
    // s.
    while (m_ended == 0 && updatesUntilEnd < 200) {
        m_player->Update(0.1);
        ++updatesUntilEnd;
    }
    EXPECT_EQ(updatesUntilEnd, 127);
    EXPECT_FALSE(m_player->IsPlaying());
    EXPECT_DOUBLE_EQ(m_player->Time(), m_player->Length());
    // Looks slightly before the end, because 12.7 s itself would be frame 381, which does not
    // exist. 12.69 s gives the last one, 380, read as 30.
    EXPECT_EQ(Frame(), ExpectedFrame(kClipSeconds - 0.01));
    Run(5, 0.1);
    EXPECT_EQ(m_ended, 1);

    // Play after the end restarts from zero while still prepared, so this first update already
    // moves the clock.
    m_player->Play();
    m_player->Update(0.1);
    EXPECT_NEAR(m_player->Time(), 0.1, 1e-9);
    EXPECT_EQ(Frame(), ExpectedFrame(0.1));
}

TEST_P(VideoPlayerTest, SeekShowsTheFrameAtTheNewTime) {
    UseCodedClip();
    m_player->Prepare();
    m_player->Update(0.0);
    // Key frames are a second apart, so most of these land between them.
    for (const double target : {6.0, 6.5, 12.6, 0.0, 3.34, 11.0, 2.0}) {
        SCOPED_TRACE(target);
        m_player->SetTime(target);
        EXPECT_DOUBLE_EQ(m_player->Time(), target);
        // The new picture has to be there when SetTime returns, before the next Update, and a zero
        // step must not change it.
        EXPECT_EQ(Frame(), ExpectedFrame(target));
        m_player->Update(0.0);
        EXPECT_EQ(Frame(), ExpectedFrame(target));
    }
    m_player->Play();
    // The last target was 2.0 s, so three steps from there give 2.3 s.
    Run(3, 0.1);
    EXPECT_EQ(Frame(), ExpectedFrame(2.3));
}

TEST_P(VideoPlayerTest, SetTimeBeforePrepareIsWherePlaybackStarts) {
    UseCodedClip();
    m_player->SetTime(4.0);
    m_player->Play();
    // The position set early survives preparation, and as usual the preparing step does not add to
    // it.
    m_player->Update(0.1);
    EXPECT_DOUBLE_EQ(m_player->Time(), 4.0);
    EXPECT_EQ(Frame(), ExpectedFrame(4.0));
}

TEST_P(VideoPlayerTest, StepForwardAdvancesOneFrame) {
    UseCodedClip();
    // Stepping before the player is prepared must do nothing.
    m_player->StepForward();
    EXPECT_DOUBLE_EQ(m_player->Time(), 0.0);
    m_player->Prepare();
    m_player->Update(0.0);
    m_player->StepForward();
    EXPECT_NEAR(m_player->Time(), 1.0 / kFrameRate, 1e-9);
    EXPECT_EQ(Frame(), 1);
    m_player->StepForward();
    EXPECT_EQ(Frame(), 2);
    EXPECT_FALSE(m_player->IsPlaying());
}

TEST_P(VideoPlayerTest, LoopingWrapsAroundAndKeepsPlaying) {
    UseCodedClip();
    m_player->SetLooping(Looping::Yes);
    m_player->Play();
    m_player->Update(0.0);
    // 130 steps make 13.0 s, which is 0.3 s past the end. That remainder has to carry into the
    // next round rather than be dropped, and the end event still fires once.
    Run(130, 0.1);
    EXPECT_EQ(m_ended, 1);
    EXPECT_TRUE(m_player->IsPlaying());
    EXPECT_NEAR(m_player->Time(), 0.3, 1e-6);
    EXPECT_EQ(Frame(), ExpectedFrame(0.3));
}

TEST_P(VideoPlayerTest, TargetTextureCanBeSwappedWhilePlaying) {
    UseCodedClip();
    m_player->Play();
    Run(3, 0.1);
    // Given another size on purpose: the player must resize it to the video's.
    auto second = std::make_shared<Texture>(16, 16);
    m_player->SetTargetTexture(second);
    const uint64_t firstVersion = m_texture->version;
    // The first of the three updates above only prepared, so the clock goes from 0.2 s to 0.4 s
    // here, which is frame 12.
    Run(2, 0.1);
    EXPECT_EQ(m_texture->version, firstVersion);
    EXPECT_EQ(second->width, kWidth);
    EXPECT_EQ(GetParam().frameIndex(*second), ExpectedFrame(0.4));
}

TEST_P(VideoPlayerTest, SoundIsHeardWithVolumeAndSilentWhenMutedOrPaused) {
    UseCodedClip();
    m_player->Play();
    m_player->Update(0.0);
    const auto [fullPeak, fullFrames] = Listen();
    EXPECT_GT(fullFrames, 0u);
    EXPECT_NEAR(fullPeak, GetParam().tonePeak, GetParam().tonePeak * 0.15);

    m_player->SetVolume(0.25f);
    const auto [quietPeak, quietFrames] = Listen();
    EXPECT_GT(quietFrames, 0u);
    // Compared with the peak just measured, not with a fixed level, so the check holds for either
    // back end.
    EXPECT_NEAR(quietPeak, fullPeak * 0.25f, fullPeak * 0.05f);

    m_player->SetMute(true);
    const auto [mutedPeak, mutedFrames] = Listen();
    // Muting zeroes the samples but frames keep coming, whereas pausing below gives no frames at
    // all.
    EXPECT_GT(mutedFrames, 0u);
    EXPECT_EQ(mutedPeak, 0.0f);

    m_player->SetMute(false);
    m_player->Pause();
    EXPECT_EQ(Listen().second, 0u);
}

TEST_P(VideoPlayerTest, TheChosenSoundTrackIsTheOneHeardAndAMissingOneFallsBackToTheFirst) {
    struct Case {
        int asked;
        int plays;
        double hz;
    };
    // Each change of track on the same file prepares it again with the new track.
    constexpr Case kCases[] = {{0, 0, 300}, {2, 2, 1100}, {1, 1, 700}, {7, 0, 300}};
    m_player->SetUrl(Clips().voiced.string());
    int prepares = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.asked);
        // Clears earlier lines so the fallback message checked below can only come from this
        // round.
        m_logger.ClearLines();
        m_player->SetAudioTrack(c.asked);
        EXPECT_FALSE(m_player->IsPrepared());
        m_player->Play();
        m_player->Update(0.0);
        ASSERT_TRUE(m_player->IsPrepared());
        EXPECT_EQ(m_prepared, ++prepares);
        EXPECT_EQ(m_player->PreparedClip()->audioTracks, 3);
        EXPECT_EQ(m_player->PreparedClip()->audioTrack, c.plays);
        EXPECT_NEAR(HeardHz(), c.hz, c.hz * 0.05);
        // The message must appear for the missing track and must not appear for the ones that
        // exist.
        EXPECT_EQ(m_logger.Contains("none numbered 7"), c.asked == 7);
    }
    m_player->SetAudioTrack(0);
    m_player->SetUrl(Clips().coded.string());
    m_player->Prepare();
    m_player->Update(0.0);
    EXPECT_EQ(m_player->PreparedClip()->audioTracks, 1);
    EXPECT_EQ(m_player->PreparedClip()->audioTrack, 0);
}

TEST_P(VideoPlayerTest, ClearTextureLeavesItFullyTransparent) {
    UseCodedClip();
    m_player->Play();
    Run(2, 0.1);
    const uint64_t version = m_texture->version;
    ClearTexture(*m_texture);
    // Clearing keeps the size and raises the version, which is how users of the texture can notice
    // the change.
    EXPECT_GT(m_texture->version, version);
    EXPECT_EQ(m_texture->width, kWidth);
    EXPECT_TRUE(std::all_of(m_texture->rgba.begin(), m_texture->rgba.end(), [](uint8_t value) { return value == 0; }));
}

TEST_P(VideoPlayerTest, TheSameFileKeepsThePreparedStateAndAnotherOneDropsIt) {
    UseCodedClip();
    m_player->Prepare();
    m_player->Update(0.0);
    const auto clip = m_player->PreparedClip();
    m_player->SetSourceMode(VideoSourceMode::Clip);
    // Switching from address to clip is no change of source when both name the same file, so the
    // prepared state must survive.
    m_player->SetClip(clip);
    m_player->SetUrl(Clips().coded.string());
    EXPECT_TRUE(m_player->IsPrepared());
    m_player->Play();
    // No new preparation is needed, so this update moves the clock at once and the event count
    // stays at 1.
    m_player->Update(0.1);
    EXPECT_EQ(m_prepared, 1);
    EXPECT_NEAR(m_player->Time(), 0.1, 1e-9);

    m_player->SetClip(nullptr);
    EXPECT_FALSE(m_player->IsPrepared());
    EXPECT_FALSE(m_player->IsPlaying());
    m_player->Prepare();
    m_player->Update(0.0);
    EXPECT_FALSE(m_player->IsPrepared());
    EXPECT_TRUE(m_logger.Contains("the source is empty"));

    m_player->SetSourceMode(VideoSourceMode::Url);
    // The same file written with a scheme in front must be accepted as well.
    m_player->SetUrl("file://" + Clips().coded.string());
    m_player->Prepare();
    m_player->Update(0.0);
    EXPECT_TRUE(m_player->IsPrepared());
}

TEST_P(VideoPlayerTest, UnreadableSourcesNeverPrepareAndSayWhy) {
    const std::string sources[] = {Clips().missing.string(), Clips().truncated.string(), Clips().garbage.string(), Clips().empty.string(),
                                   "http://127.0.0.1:9/clip.mp4"};
    for (const std::string& source : sources) {
        SCOPED_TRACE(source);
        m_logger.ClearLines();
        m_player->SetUrl(source);
        // Play and Prepare are both tried, as each one can start a preparation, and then calls
        // that need a prepared player must have no effect.
        m_player->Play();
        Run(5, 0.1);
        m_player->Prepare();
        Run(5, 0.1);
        m_player->StepForward();
        m_player->SetTime(1.0);
        EXPECT_FALSE(m_player->IsPrepared());
        EXPECT_FALSE(m_player->IsPlaying());
        EXPECT_DOUBLE_EQ(m_player->Length(), 0.0);
        EXPECT_EQ(m_prepared, 0);
        EXPECT_TRUE(m_logger.Contains("cannot prepare '" + source + "'"));
    }
    // Checked after the loop: none of the sources may have written to the texture.
    EXPECT_EQ(m_texture->version, 0u);
}

// Runs each test once per back end and uses the back end's name, not an index, as the test's
// suffix.
INSTANTIATE_TEST_SUITE_P(Backends, VideoPlayerTest, ::testing::ValuesIn(kBackends),
                         [](const ::testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
