/*
 * Checks the microphone path from a capture device through the engine's frames to the streams that
 * listen to it. The tests open streams, let virtual time pass and then compare frame counts, peaks
 * and tone levels with the fixture's known tone. A listener takes part for as long as its shared
 * pointer is held, and several listeners share one device. The tests also cover a lost device, a
 * device that is absent and a clip that stands in for one. ToneLevel, the measure used for the
 * tones, is tested first on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/core/Log.h"
#include "platform/media/audio/AudioSystem.h"
#include "platform/media/audio/PacedCapture.h"
#include "platform/media/audio/ToneLevel.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

constexpr size_t kFramesPerSecond = kMixSampleRate;

// Takes out everything waiting in the stream. The stream counts in frames and the vector in
// samples, hence the factor kMixChannels, and the vector is cut down to what Read really
// delivered.
std::vector<float> ReadAll(MicrophoneStream& stream) {
    std::vector<float> samples(stream.availableFrames() * kMixChannels);
    samples.resize(stream.Read(samples.data(), samples.size() / kMixChannels) * kMixChannels);
    return samples;
}

// Returns a view into the given vector, which must outlive it. The end is clamped to the samples
// there are but the start is not, so `from` must lie within the sound. From 0.5 to 1.0 at 48000 Hz
// with two channels is samples 48000 up to 96000.
std::span<const float> Seconds(const std::vector<float>& samples, double from, double to) {
    const auto first = static_cast<size_t>(from * kFramesPerSecond) * kMixChannels;
    const auto last = std::min(samples.size(), static_cast<size_t>(to * kFramesPerSecond) * kMixChannels);
    return std::span<const float>(samples).subspan(first, last - first);
}

float Peak(std::span<const float> samples) {
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::fabs(sample));
    return peak;
}

// The engine's microphone is the fixture's 1 kHz tone at half scale on the virtual clock.
class MicrophoneTest : public testing_support::EngineFixture {
protected:
    MicrophoneTest() { LoadScene(); }
    Microphone& Mic() { return AudioSystem::Of(engine()).Microphone(); }
};

TEST(ToneLevelTest, ReadsTheAmplitudeOfOneFrequencyOnly) {
    // Half a second holds a whole number of periods of all three frequencies measured below: 250
    // at 500 Hz, 500 at 1000 Hz and 750 at 1500 Hz. The tone therefore does not leak into the
    // other two.
    std::vector<float> tone(kFramesPerSecond / 2 * kMixChannels);
    for (size_t i = 0; i < tone.size(); ++i) {
        const size_t frame = i / kMixChannels;  // both channels carry the frame's sample
        tone[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 1000.0 * static_cast<double>(frame) / kMixSampleRate));
    }
    const std::vector<float> silence(tone.size(), 0.0f);
    struct Case {
        const char* name;
        // A reference, so the table points at the two vectors above instead of copying them.
        const std::vector<float>& sound;
        double frequency;
        float level;
    };
    const Case cases[] = {{"the tone itself", tone, 1000, 0.5f},
                          {"an octave below", tone, 500, 0.0f},
                          {"a fifth above", tone, 1500, 0.0f},
                          {"silence", silence, 1000, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ToneLevel(c.sound, c.frequency, kMixSampleRate), c.level, 0.01f);
    }
}

// What the microphone takes in during a frame is in that frame's mix: a recording's tap
// that adds it to each block finds every captured frame there, none left over, none missing.
TEST_F(MicrophoneTest, ACapturedFrameIsMixedIntoTheTapOfTheSameFrame) {
    // The 0.1 s is how much unread sound the stream keeps, 4800 frames, well above the 800 that
    // come in during one frame.
    std::shared_ptr<MicrophoneStream> stream = Mic().Open("recording", 0.1);
    ASSERT_TRUE(stream);
    auto recorded = std::make_shared<std::vector<float>>();
    // The block is const, so the tap works on a copy. MixInto adds the waiting microphone sound to
    // that copy and takes it out of the stream, which is why nothing is left after a frame. The
    // subscription is held in `tap` for the whole loop.
    Subscription tap = AudioSystem::Of(engine()).Mixer().AddTap([stream, recorded](const float* block, size_t frames) {
        std::vector<float> mixed(block, block + frames * kMixChannels);
        stream->MixInto(mixed.data(), frames);
        recorded->insert(recorded->end(), mixed.begin(), mixed.end());
    });
    // 60 frames of 800 samples per channel make exactly the one second that is counted below.
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        ASSERT_EQ(stream->availableFrames(), 0u) << "frame " << frame;
    }
    EXPECT_EQ(recorded->size(), kFramesPerSecond * kMixChannels);
    EXPECT_EQ(stream->capturedFrames(), kFramesPerSecond);
    // Nothing else is playing, so the recording holds the microphone tone alone, at its own level
    // of 0.5.
    EXPECT_NEAR(ToneLevel(*recorded, 1000, kMixSampleRate), 0.5f, 0.01f);
    EXPECT_LT(ToneLevel(*recorded, 1500, kMixSampleRate), 0.01f);
}

TEST_F(MicrophoneTest, MuteSilencesExactlyWhatCameInMeanwhileAndTheMeterShowsIt) {
    std::shared_ptr<MicrophoneStream> stream = Mic().Open("voice");
    ASSERT_TRUE(stream);
    struct Span {
        const char* name;
        bool muted;
        float volume;
        float peak;
    };
    // The device's tone peaks at 0.5, so full volume gives 0.5, mute gives 0 and half volume gives
    // 0.25.
    const Span spans[] = {{"open", false, 1.0f, 0.5f}, {"muted", true, 1.0f, 0.0f}, {"half volume", false, 0.5f, 0.25f}};
    std::vector<float> samples;
    for (const Span& span : spans) {
        // Mute and volume are set before time advances, so they hold for the whole of this span's
        // sound.
        stream->SetMuted(span.muted);
        stream->SetVolume(span.volume);
        Advance(0.5);
        SCOPED_TRACE(span.name);
        // The muted span reads 0 right after one that peaked at 0.5, so TakeLevel has to cover
        // only the sound since it was last called.
        EXPECT_NEAR(stream->TakeLevel().peak, span.peak, 0.01f);
        const std::vector<float> part = ReadAll(*stream);
        EXPECT_EQ(part.size(), kFramesPerSecond / 2 * kMixChannels);
        EXPECT_NEAR(Peak(part), span.peak, 0.01f);
        samples.insert(samples.end(), part.begin(), part.end());
    }
    // Exactly zero and not merely close: the muted span, from 0.5 s to 1.0 s of the joined sound,
    // must contain no trace of the tone.
    EXPECT_EQ(Peak(Seconds(samples, 0.5, 1.0)), 0.0f);
    EXPECT_NEAR(ToneLevel(Seconds(samples, 1.0, 1.5), 1000, kMixSampleRate), 0.25f, 0.01f);
}

TEST_F(MicrophoneTest, EveryListenerHearsFromItsOpeningAndTheLastOneClosesTheDevice) {
    std::shared_ptr<MicrophoneStream> first = Mic().Open("first");
    Advance(0.5);
    std::shared_ptr<MicrophoneStream> second = Mic().Open("second");
    Advance(0.5);
    EXPECT_EQ(first->capturedFrames(), kFramesPerSecond);
    EXPECT_EQ(second->capturedFrames(), kFramesPerSecond / 2);
    // Both heard the same sound over the span they share.
    const std::vector<float> a = ReadAll(*first), b = ReadAll(*second);
    // The second listener opened half a second later, so its sound must equal the last part of the
    // first one's, sample for sample.
    EXPECT_EQ(std::vector<float>(a.end() - static_cast<std::ptrdiff_t>(b.size()), a.end()), b);

    // Releasing the shared pointer is how a listener leaves. One frame is run before the device is
    // checked, here and after the second release.
    first.reset();
    Frames(1);
    EXPECT_TRUE(Mic().isOpen());
    second.reset();
    Frames(1);
    EXPECT_FALSE(Mic().isOpen());
    EXPECT_TRUE(log().Contains("Microphone: closed"));
    // Opened again, the device starts afresh.
    std::shared_ptr<MicrophoneStream> again = Mic().Open("again");
    Frames(1);
    // 800 is one frame's worth at 60 frames per second (48000 / 60), so the position counts from
    // this opening and not from the earlier one.
    EXPECT_EQ(microphone().position(), 800u);
}

TEST_F(MicrophoneTest, AListenerThatDoesNotReadKeepsOnlyTheNewestSound) {
    std::shared_ptr<MicrophoneStream> stream = Mic().Open("slow", 0.1);
    Advance(1.0);
    // Of the 48000 frames captured, the newest 4800 are kept and the other 43200 are counted as
    // dropped.
    EXPECT_EQ(stream->availableFrames(), kFramesPerSecond / 10);
    EXPECT_EQ(stream->droppedFrames(), kFramesPerSecond - kFramesPerSecond / 10);
}

TEST_F(MicrophoneTest, ADeviceThatGoesAwayLeavesSilenceAndCanBeOpenedAgain) {
    std::shared_ptr<MicrophoneStream> stream = Mic().Open("call");
    Advance(0.5);
    microphone().Lose();
    Advance(0.5);
    EXPECT_TRUE(stream->lost());
    EXPECT_TRUE(Mic().lost());
    // A full second has passed, but only the half before the loss counts as captured.
    EXPECT_EQ(stream->capturedFrames(), kFramesPerSecond / 2);
    EXPECT_TRUE(log().Contains("microphone went away; what follows is silence"));

    // The old stream is still held here, so opening again does not depend on the lost one being
    // released first.
    std::shared_ptr<MicrophoneStream> next = Mic().Open("next call");
    ASSERT_TRUE(next);
    Advance(0.5);
    EXPECT_FALSE(Mic().lost());
    EXPECT_EQ(next->capturedFrames(), kFramesPerSecond / 2);
}

TEST_F(MicrophoneTest, WithoutAMicrophoneOpeningGivesNothingAndSaysSo) {
    Mic().SetBackend(nullptr);
    EXPECT_FALSE(Mic().available());
    EXPECT_EQ(Mic().Open("call"), nullptr);
    EXPECT_TRUE(log().Contains("this device has none; 'call' goes without it"));
    // Frames must go on running normally with no backend set.
    Advance(0.5);
}

TEST_F(MicrophoneTest, AFilePlaysFromItsStartWhenTheMicrophoneOpensThenIsSilent) {
    // 12000 frames at a constant 0.3, a quarter of a second, which makes the end of the file easy
    // to find in what was captured.
    Mic().SetBackend(std::make_unique<ClipCapture>(AudioClip::FromMono("voice", std::vector<float>(kFramesPerSecond / 4, 0.3f))));
    Advance(1.0);  // nobody listens yet: the file waits
    std::shared_ptr<MicrophoneStream> stream = Mic().Open("call");
    Advance(0.5);
    const std::vector<float> samples = ReadAll(*stream);
    ASSERT_EQ(samples.size(), kFramesPerSecond / 2 * kMixChannels);
    const std::span<const float> voice = Seconds(samples, 0, 0.25), after = Seconds(samples, 0.25, 0.5);
    // Compared exactly: at the default volume the samples must pass through unchanged and be
    // copied to both channels.
    EXPECT_TRUE(std::all_of(voice.begin(), voice.end(), [](float s) { return s == 0.3f; }));
    EXPECT_EQ(Peak(after), 0.0f);
}

}  // namespace
}  // namespace platform
