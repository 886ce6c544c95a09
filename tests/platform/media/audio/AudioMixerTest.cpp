/*
 * Checks the audio mixer frame by frame, without a sound device. A fixture joins a mixer, one
 * source and an output that renders only when advanced and keeps every sample, so mixer time is
 * the sum of the advances. Tests play clips whose samples reveal what is sounding, either
 * constants that add up or ramps that tell the position, and compare the captured sound with the
 * mixer's list of events. Streams are mixed beside the clips and run dry after a set number of
 * frames. The last test calls the mixer's render directly from a second thread.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/media/PcmStream.h"
#include "platform/media/audio/AudioMixer.h"
#include "platform/media/audio/null/NullAudioOutput.h"

namespace platform {
namespace {

// The length of one frame in seconds, used as the tolerance where a time may be off by a single
// frame.
constexpr double kFrame = 1.0 / kMixSampleRate;

// Rounded to the nearest frame, so times like 0.1 that have no exact binary form still give the
// intended count.
size_t Frames(double seconds) { return static_cast<size_t>(std::llround(seconds * kMixSampleRate)); }

AudioClipPtr ConstantClip(std::string name, double seconds, float value) {
    return AudioClip::FromMono(std::move(name), std::vector<float>(Frames(seconds), value));
}

// Every frame holds its own index, so a sample tells where in the clip playback was.
float RampValue(size_t frame) { return static_cast<float>(frame) * 1e-5f; }
// The slope is small, so a clip of fewer than 100000 frames stays below 1 and is not bent by the
// clamp at full scale.
AudioClipPtr RampClip(std::string name, double seconds) {
    std::vector<float> mono(Frames(seconds));
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = RampValue(i);
    return AudioClip::FromMono(std::move(name), mono);
}

class AudioMixerTest : public ::testing::Test {
protected:
    // Left channel of the frame rendered at the given mixer time.
    float LeftAt(double seconds) const {
        const size_t frame = Frames(seconds);
        const auto& captured = m_output.Captured();
        // This check does not stop the test, so the read below is guarded as well. The NAN
        // returned for a frame not yet rendered equals nothing, so the comparison in the caller
        // fails too.
        EXPECT_LT(frame * kMixChannels, captured.size());
        return frame * kMixChannels < captured.size() ? captured[frame * kMixChannels] : NAN;
    }
    // Needs at least one rendered frame; on an empty capture the index would wrap.
    float LastLeft() const { return m_output.Captured()[m_output.Captured().size() - kMixChannels]; }

    // Returns copies in the order the mixer logged them, so tests can use the index as the order
    // of events.
    std::vector<AudioEvent> EventsOf(AudioEventKind kind) const {
        std::vector<AudioEvent> found;
        for (const AudioEvent& event : m_mixer.Events()) {
            if (event.kind == kind) found.push_back(event);
        }
        return found;
    }

    Logger m_logger;
    AudioMixer m_mixer{m_logger};
    NullAudioOutput m_output{m_mixer, Capture::Yes};
    // Declared last because the mixer must exist to create it, and so that it is destroyed before
    // the mixer.
    std::unique_ptr<AudioSource> m_source = m_mixer.CreateSource("effects");
};

TEST_F(AudioMixerTest, OneShotsInARowOverlapAndEachEndsOnItsOwn) {
    const AudioClipPtr click = ConstantClip("click", 0.5, 0.25f);
    m_source->PlayOneShot(click);
    m_output.Advance(0.1);
    m_source->PlayOneShot(click);
    m_output.Advance(0.1);

    EXPECT_FLOAT_EQ(LeftAt(0.05), 0.25f);
    EXPECT_FLOAT_EQ(LastLeft(), 0.5f) << "both voices sound together";

    // Now at 0.55 s: the first click ended at 0.5 s, and the second, started at 0.1 s, runs until
    // 0.6 s.
    m_output.Advance(0.35);
    EXPECT_TRUE(m_source->IsPlaying()) << "the second voice is still running";
    EXPECT_FLOAT_EQ(LastLeft(), 0.25f);
    m_output.Advance(0.1);
    EXPECT_FALSE(m_source->IsPlaying());

    const auto ended = EventsOf(AudioEventKind::Ended);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_DOUBLE_EQ(ended[0].time, 0.5);
    // The event carries the time of the last frame's end, not 0.65 s, where the advance stopped.
    EXPECT_DOUBLE_EQ(ended[1].time, 0.6);
    EXPECT_EQ(ended[1].voice, AudioVoice::OneShot);
    EXPECT_EQ(ended[1].clipName, "click");
    EXPECT_EQ(ended[1].sourceName, "effects");
}

TEST_F(AudioMixerTest, PlayReplacesTheMainVoiceAndKeepsOneShots) {
    m_source->SetClip(ConstantClip("ring", 2.0, 0.25f));
    m_source->Play();
    m_source->PlayOneShot(ConstantClip("typing", 2.0, 0.0625f));
    m_output.Advance(0.1);
    m_source->SetClip(ConstantClip("message", 2.0, 0.125f));
    // Only this second Play swaps the main voice. One-shots are separate voices and are not
    // touched.
    m_source->Play();
    m_output.Advance(0.1);

    // The values are powers of two, so the sums are exact and each mix is distinct: 0.25 + 0.0625,
    // then 0.125 + 0.0625.
    EXPECT_FLOAT_EQ(LeftAt(0.05), 0.3125f);
    EXPECT_FLOAT_EQ(LastLeft(), 0.1875f) << "the ring is gone, the one-shot stays";
    EXPECT_NEAR(m_source->Time(), 0.1, kFrame);

    const auto stopped = EventsOf(AudioEventKind::Stopped);
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].clipName, "ring");
    EXPECT_DOUBLE_EQ(stopped[0].time, 0.1);
    const auto started = EventsOf(AudioEventKind::Started);
    ASSERT_EQ(started.size(), 3u);
    // The third start, after the ring and the typing one-shot.
    EXPECT_EQ(started[2].clipName, "message");
    EXPECT_DOUBLE_EQ(started[2].time, 0.1);
}

TEST_F(AudioMixerTest, PlayingTheSameClipAgainRestartsIt) {
    m_source->SetClip(RampClip("song", 1.0));
    m_source->Play();
    m_output.Advance(0.3);
    m_source->Play();
    m_output.Advance(0.1);
    // At 0.3 s the ramp is back at its first value, which shows the restart took effect on the
    // first frame rendered after the call.
    EXPECT_FLOAT_EQ(LeftAt(0.3), RampValue(0));
    EXPECT_NEAR(m_source->Time(), 0.1, kFrame);
}

TEST_F(AudioMixerTest, LoopWrapsWithoutEndingAndEndsOnceLoopIsTurnedOff) {
    m_source->SetClip(RampClip("music", 0.1));
    m_source->SetLoop(true);
    m_source->Play();
    m_output.Advance(0.25);

    EXPECT_TRUE(m_source->IsPlaying());
    // Two full rounds of 0.1 s fit into 0.25 s, leaving the position at 0.05 s.
    EXPECT_DOUBLE_EQ(m_source->Time(), 0.05);
    EXPECT_FLOAT_EQ(LeftAt(0.1), RampValue(0)) << "the clip starts over at its length";
    // The last frame of a round is followed directly by the first, with no gap or repeated frame
    // between them.
    EXPECT_FLOAT_EQ(LeftAt(0.1) - LeftAt(0.1 - kFrame), -RampValue(Frames(0.1) - 1));
    EXPECT_TRUE(EventsOf(AudioEventKind::Ended).empty());

    // Turned off halfway through the third round, which still plays to its end at 0.3 s.
    m_source->SetLoop(false);
    m_output.Advance(0.1);
    ASSERT_EQ(EventsOf(AudioEventKind::Ended).size(), 1u);
    EXPECT_DOUBLE_EQ(EventsOf(AudioEventKind::Ended)[0].time, 0.3);
    EXPECT_FALSE(m_source->IsPlaying());
}

TEST_F(AudioMixerTest, MuteKeepsPlayingSilentlyAndResumesWhereItWouldHaveBeen) {
    m_source->SetClip(RampClip("music", 1.0));
    m_source->Play();
    m_output.Advance(0.2);
    m_source->SetMute(true);
    // Taking the level starts a new measurement, so the check below covers only the muted stretch.
    m_mixer.TakeLevel();
    m_output.Advance(0.3);

    EXPECT_TRUE(m_mixer.TakeLevel().IsSilent());
    EXPECT_TRUE(m_source->IsPlaying());
    EXPECT_DOUBLE_EQ(m_source->Time(), 0.5);

    m_source->SetMute(false);
    m_output.Advance(0.1);
    // Muting did not hold the position: after 0.2 s heard and 0.3 s muted, the sound comes back at
    // 0.5 s into the clip.
    EXPECT_FLOAT_EQ(LeftAt(0.5), RampValue(Frames(0.5)));
    m_output.Advance(0.4);
    // The advances add up to exactly the clip's 1.0 s, so the end is reached on time in spite of
    // the mute.
    ASSERT_EQ(EventsOf(AudioEventKind::Ended).size(), 1u);
    EXPECT_DOUBLE_EQ(EventsOf(AudioEventKind::Ended)[0].time, 1.0);
}

TEST_F(AudioMixerTest, PauseHoldsEveryVoiceAndUnPauseContinues) {
    m_source->SetClip(RampClip("music", 1.0));
    m_source->Play();
    m_source->PlayOneShot(ConstantClip("bell", 0.5, 0.25f));
    m_output.Advance(0.2);
    m_source->Pause();
    m_mixer.TakeLevel();
    m_output.Advance(0.3);

    EXPECT_FALSE(m_source->IsPlaying());
    EXPECT_TRUE(m_mixer.TakeLevel().IsSilent());
    EXPECT_DOUBLE_EQ(m_source->Time(), 0.2);

    m_source->UnPause();
    m_output.Advance(1.0);
    // At mixer time 0.5 s the music continues from where it was held, 0.2 s, with the bell on top.
    EXPECT_FLOAT_EQ(LeftAt(0.5), RampValue(Frames(0.2)) + 0.25f);
    const auto ended = EventsOf(AudioEventKind::Ended);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0].clipName, "bell");
    // The 0.3 s pause moves both ends back by as much: the bell from 0.5 s to 0.8 s, the music
    // from 1.0 s to 1.3 s.
    EXPECT_DOUBLE_EQ(ended[0].time, 0.8);
    EXPECT_DOUBLE_EQ(ended[1].time, 1.3);
    // One event per voice, so two for a source with a main voice and a one-shot.
    EXPECT_EQ(EventsOf(AudioEventKind::Paused).size(), 2u);
    EXPECT_EQ(EventsOf(AudioEventKind::Resumed).size(), 2u);
}

TEST_F(AudioMixerTest, StopSilencesEveryVoiceOnceAndRewinds) {
    m_source->SetClip(ConstantClip("ring", 2.0, 0.25f));
    m_source->Play();
    m_source->PlayOneShot(ConstantClip("click", 2.0, 0.25f));
    m_output.Advance(0.1);
    m_source->Stop();
    m_source->Stop();
    m_mixer.TakeLevel();
    m_output.Advance(0.1);

    EXPECT_FALSE(m_source->IsPlaying());
    EXPECT_DOUBLE_EQ(m_source->Time(), 0.0);
    EXPECT_TRUE(m_mixer.TakeLevel().IsSilent());
    const auto stopped = EventsOf(AudioEventKind::Stopped);
    // One event for each of the two voices, none from the repeated call.
    ASSERT_EQ(stopped.size(), 2u) << "a second Stop has nothing left to stop";
    EXPECT_DOUBLE_EQ(stopped[0].time, 0.1);
    EXPECT_TRUE(EventsOf(AudioEventKind::Ended).empty());
}

TEST_F(AudioMixerTest, VolumeScalesTheSourceAndEachOneShot) {
    struct Case {
        const char* name;
        float volume;
        float oneShotScale;
        float expected;
    };
    constexpr Case kCases[] = {
        {"full", 1.0f, 1.0f, 0.5f},
        {"half volume", 0.5f, 1.0f, 0.25f},
        {"half volume, half scale", 0.5f, 0.5f, 0.125f},
        {"silent volume", 0.0f, 1.0f, 0.0f},
        {"volume above one is held at one", 3.0f, 1.0f, 0.5f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new source per case goes out of scope at the end of the round, which stops its tone
        // before the next case is measured.
        auto source = m_mixer.CreateSource(c.name);
        source->SetVolume(c.volume);
        source->PlayOneShot(ConstantClip("tone", 0.1, 0.5f), c.oneShotScale);
        m_output.Advance(0.01);
        EXPECT_FLOAT_EQ(LastLeft(), c.expected);
        // The source reports its own level after volume and scale; nothing else is playing, so it
        // equals the mix.
        EXPECT_FLOAT_EQ(source->Level(), c.expected);
    }
}

TEST_F(AudioMixerTest, VolumeChangesApplyToAPlayingVoice) {
    m_source->SetClip(ConstantClip("music", 1.0, 0.5f));
    m_source->Play();
    m_output.Advance(0.1);
    // The volume is applied while rendering, not fixed when the voice starts, so frames already
    // captured keep the old level.
    m_source->SetVolume(0.5f);
    m_output.Advance(0.1);
    EXPECT_FLOAT_EQ(LeftAt(0.05), 0.5f);
    EXPECT_FLOAT_EQ(LastLeft(), 0.25f);
}

TEST_F(AudioMixerTest, LoudOverlapsAreClampedToFullScale) {
    const AudioClipPtr loud = AudioClip::FromStereo("loud", {0.8f, -0.8f, 0.8f, -0.8f});
    m_source->PlayOneShot(loud);
    m_source->PlayOneShot(loud);
    m_output.AdvanceFrames(2);
    // Two voices of 0.8 add up to 1.6, which is held at 1; the right channel does the same at -1.
    EXPECT_FLOAT_EQ(m_output.Captured()[0], 1.0f);
    EXPECT_FLOAT_EQ(m_output.Captured()[1], -1.0f);
    // The peak is measured after the clamp, so it does not report 1.6.
    EXPECT_FLOAT_EQ(m_mixer.TakeLevel().peak, 1.0f);
}

TEST_F(AudioMixerTest, EndEventFallsOnTheExactFrameWhateverTheStepSize) {
    struct Case {
        const char* name;
        double step;
    };
    // The steps are shorter than the clip, not a divisor of its length, and longer than the clip.
    constexpr Case kCases[] = {{"one 60 Hz frame", 1.0 / 60.0}, {"odd step", 0.0123}, {"one big step", 2.0}};
    const AudioClipPtr clip = ConstantClip("endCall", 0.73, 0.25f);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        m_mixer.ClearEvents();
        // Mixer time runs on from case to case, so times are compared relative to this start.
        const double start = m_mixer.Time();
        m_source->SetClip(clip);
        m_source->Play();
        double stepsTaken = 0.0;
        // The cap only guards against a voice that never ends; the smallest step here needs about
        // 60 rounds.
        while (m_source->IsPlaying() && stepsTaken < 1000) {
            m_output.Advance(c.step);
            ++stepsTaken;
        }
        const auto ended = EventsOf(AudioEventKind::Ended);
        ASSERT_EQ(ended.size(), 1u);
        // Even with the 2 s step, where the mixer has gone far past it, the event is dated at the
        // clip's true end.
        EXPECT_NEAR(ended[0].time - start, 0.73, 1e-9);
        EXPECT_EQ(ended[0].sourceId, m_source->Id());
        EXPECT_LE(m_mixer.Time() - start, 0.73 + c.step + kFrame) << "IsPlaying turns false in the step that passes the end";
    }
}

TEST_F(AudioMixerTest, AdvanceRendersExactlyTheFramesOfTheTimeGiven) {
    // Sixty steps of a sixtieth must give exactly one second of frames, so rounding may not build
    // up from step to step.
    for (int i = 0; i < 60; ++i) m_output.Advance(1.0 / 60.0);
    EXPECT_EQ(m_mixer.RenderedFrames(), static_cast<uint64_t>(kMixSampleRate));
    m_output.AdvanceFrames(7);
    m_output.Advance(0.5);
    EXPECT_EQ(m_mixer.RenderedFrames(), static_cast<uint64_t>(kMixSampleRate * 3 / 2 + 7));
}

TEST_F(AudioMixerTest, LevelTellsSilenceFromSound) {
    m_output.Advance(0.1);
    EXPECT_TRUE(m_mixer.TakeLevel().IsSilent());
    m_source->PlayOneShot(ConstantClip("tone", 1.0, 0.5f));
    m_output.Advance(0.1);
    const AudioLevel level = m_mixer.TakeLevel();
    EXPECT_FALSE(level.IsSilent());
    EXPECT_FLOAT_EQ(level.rms, 0.5f);
    // Counts only the second advance, because taking the level above reset the measurement.
    EXPECT_EQ(level.frames, Frames(0.1));
}

TEST_F(AudioMixerTest, DisabledSourceRefusesToPlayAndDisablingStopsIt) {
    m_source->SetClip(ConstantClip("ring", 1.0, 0.25f));
    m_source->Play();
    m_output.Advance(0.1);
    m_source->SetEnabled(false);
    EXPECT_FALSE(m_source->IsPlaying());
    EXPECT_EQ(EventsOf(AudioEventKind::Stopped).size(), 1u);

    m_source->Play();
    m_source->PlayOneShot(ConstantClip("click", 1.0, 0.25f));
    m_mixer.TakeLevel();
    m_output.Advance(0.1);
    // Enabling comes later, so both attempts must have been refused outright rather than kept for
    // then.
    EXPECT_FALSE(m_source->IsPlaying());
    EXPECT_TRUE(m_mixer.TakeLevel().IsSilent());
    // One message for Play and one for PlayOneShot.
    EXPECT_EQ(m_logger.Count("is disabled"), 2u);

    m_source->SetEnabled(true);
    m_source->Play();
    EXPECT_TRUE(m_source->IsPlaying());
}

TEST_F(AudioMixerTest, PlayWithoutAClipAndOneShotWithoutAClipDoNothing) {
    m_source->Play();
    m_source->PlayOneShot(nullptr);
    m_output.Advance(0.1);
    EXPECT_FALSE(m_source->IsPlaying());
    EXPECT_TRUE(m_mixer.Events().empty());
    EXPECT_TRUE(m_logger.Contains("without a clip"));
}

TEST_F(AudioMixerTest, EmptyClipEndsAtOnceEvenWhenLooping) {
    m_source->SetClip(AudioClip::FromStereo("empty", {}));
    // A clip with no frames gives a loop nothing to advance through, so the voice has to end
    // instead of wrapping for ever.
    m_source->SetLoop(true);
    m_source->Play();
    m_output.Advance(0.01);
    EXPECT_FALSE(m_source->IsPlaying());
    EXPECT_EQ(EventsOf(AudioEventKind::Ended).size(), 1u);
}

TEST_F(AudioMixerTest, DestroyingASourceStopsItsVoicesAndRemovesItFromTheMix) {
    m_source->PlayOneShot(ConstantClip("click", 1.0, 0.25f));
    m_output.Advance(0.1);
    // Destroying the source stops its voice. The event stays readable because the mixer keeps the
    // list.
    m_source.reset();
    m_mixer.TakeLevel();
    m_output.Advance(0.1);
    EXPECT_TRUE(m_mixer.TakeLevel().IsSilent());
    ASSERT_EQ(EventsOf(AudioEventKind::Stopped).size(), 1u);
    EXPECT_EQ(EventsOf(AudioEventKind::Stopped)[0].clipName, "click");
}

TEST(AudioMixerLifetimeTest, SourcesAndInputsMayOutliveTheirMixer) {
    Logger logger;
    auto mixer = std::make_unique<AudioMixer>(logger);
    auto source = mixer->CreateSource("late");
    // A null stream is accepted and still gives an input handle.
    auto input = mixer->AddStream(nullptr, "none");
    // From here on the source and the input must not reach into the mixer, neither in later calls
    // nor in their destructors.
    mixer.reset();
    source->SetClip(ConstantClip("x", 0.1, 0.5f));
    source->Play();
    EXPECT_TRUE(source->IsPlaying()) << "detached, it keeps its state but is never rendered";
    source.reset();
    input.reset();
}

// A stream that hands out a fixed number of constant frames, then runs dry.
class ConstantStream : public PcmStream {
public:
    ConstantStream(float value, size_t frames) : m_value(value), m_left(frames) {}
    size_t Read(float* interleaved, size_t frameCount) override {
        std::lock_guard lock(m_mutex);
        // Returns fewer frames than asked once the supply runs low, then 0 for good. Tests rely on
        // this to see how much the mixer has read.
        const size_t count = std::min(frameCount, m_left);
        std::fill(interleaved, interleaved + count * kMixChannels, m_value);
        m_left -= count;
        return count;
    }

private:
    std::mutex m_mutex;
    float m_value;
    size_t m_left;
};

TEST_F(AudioMixerTest, StreamInputsAreMixedWithSourcesUntilTheyRunDry) {
    auto input = m_mixer.AddStream(std::make_shared<ConstantStream>(0.25f, Frames(0.2)), "video");
    m_source->SetClip(ConstantClip("music", 1.0, 0.125f));
    m_source->Play();
    m_output.Advance(0.1);
    // Stream and clip add up: 0.25 + 0.125.
    EXPECT_FLOAT_EQ(LastLeft(), 0.375f);

    input->SetVolume(0.5f);
    m_output.Advance(0.05);
    // The input's volume affects the stream alone: 0.25 * 0.5 + 0.125 = 0.25.
    EXPECT_FLOAT_EQ(LastLeft(), 0.25f);
    input->SetMute(true);
    m_output.Advance(0.01);
    EXPECT_FLOAT_EQ(LastLeft(), 0.125f);
    input->SetMute(false);
    // Brings the time to 0.26 s, past the stream's 0.2 s. Had the muted 0.01 s not been read, the
    // stream would still be dry by now, at 0.21 s.
    m_output.Advance(0.1);
    EXPECT_FLOAT_EQ(LastLeft(), 0.125f) << "the stream ran out at 0.2 s, muted frames included";
    // Just before the stream ran out it was audible again at half volume, so unmuting had worked.
    EXPECT_FLOAT_EQ(LeftAt(0.19), 0.25f);
}

TEST_F(AudioMixerTest, StreamRoutedThroughASourceFollowsItsVolumeAndEnabledFlag) {
    // Runs dry at 0.3 s; disabling must not hold it back.
    auto stream = std::make_shared<ConstantStream>(0.5f, Frames(0.3));
    m_source->SetStream(stream);
    m_source->SetVolume(0.5f);
    m_output.Advance(0.1);
    EXPECT_FLOAT_EQ(LastLeft(), 0.25f);
    // A stream is not a voice of the source, so the source does not count as playing.
    EXPECT_FALSE(m_source->IsPlaying());

    m_source->SetEnabled(false);
    m_output.Advance(0.1);
    EXPECT_FLOAT_EQ(LastLeft(), 0.0f);
    m_source->SetEnabled(true);
    m_output.Advance(0.05);
    EXPECT_FLOAT_EQ(LastLeft(), 0.25f);
    // Ends at 0.35 s. If the disabled 0.1 s had held the stream back, only 0.25 s of its 0.3 s
    // would be used and it would still be heard.
    m_output.Advance(0.1);
    EXPECT_FLOAT_EQ(LastLeft(), 0.0f) << "the stream was read while disabled and is used up";

    m_source->SetStream(nullptr);
    // Only the test's own pointer is left, so both the source and the mixer have let go of the
    // stream.
    EXPECT_EQ(stream.use_count(), 1);
}

TEST_F(AudioMixerTest, RemovedStreamIsNoLongerRead) {
    // Long enough that the silence at the end can only come from the removal, not from running
    // dry.
    auto stream = std::make_shared<ConstantStream>(0.25f, Frames(10.0));
    auto input = m_mixer.AddStream(stream, "video");
    m_output.Advance(0.1);
    input.reset();
    EXPECT_EQ(stream.use_count(), 1);
    m_output.Advance(0.1);
    EXPECT_FLOAT_EQ(LastLeft(), 0.0f);
}

TEST(AudioMixerThreadTest, MainThreadChangesWhileAnotherThreadRenders) {
    Logger logger;
    AudioMixer mixer(logger);
    auto keeper = mixer.CreateSource("keeper");
    // Very short, so voices also end on the render thread while this thread is starting and
    // stopping others.
    const AudioClipPtr clip = ConstantClip("tick", 0.001, 0.1f);
    constexpr int kBlocks = 4000;
    std::thread renderer([&] {
        std::vector<float> block(size_t{256} * kMixChannels);
        // Calls the mixer directly with blocks of 256 frames, as there is no output object here to
        // drive it.
        for (int i = 0; i < kBlocks; ++i) mixer.Render(block.data(), 256);
    });
    for (int i = 0; i < 500; ++i) {
        // The source and the stream input live for one round, so each pass adds them to and
        // removes them from the mix while rendering goes on.
        auto source = mixer.CreateSource("pooled");
        source->PlayOneShot(clip);
        keeper->SetClip(clip);
        keeper->Play();
        (void)keeper->IsPlaying();
        // Stops on even rounds only, so the next Play meets both a stopped voice and one that may
        // still be running.
        if (i % 2 == 0) keeper->Stop();
        auto input = mixer.AddStream(std::make_shared<ConstantStream>(0.1f, 100), "video");
    }
    // Must come before the count is checked, and before the mixer and the clip used by the thread
    // go out of scope.
    renderer.join();
    EXPECT_EQ(mixer.RenderedFrames(), 256u * kBlocks);
}

}  // namespace
}  // namespace platform
