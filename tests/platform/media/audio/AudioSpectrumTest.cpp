/*
 * Checks the spectrum that an AudioSource reports while the test drives the mixer by hand through
 * a NullAudioOutput. The tests share one path: give the source a generated sine, call Play,
 * advance the output by seconds or by an exact number of frames, then read the spectrum. Because
 * the sines sit exactly on a slot, both the index and the height of the peak are known in advance.
 * The later tests change the sound between two readings and pin down when a reading may be reused
 * and when it must be taken again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/Log.h"
#include "platform/media/audio/AudioMixer.h"
#include "platform/media/audio/null/NullAudioOutput.h"

namespace platform {
namespace {

// A sine exactly on slot `bin` of an n-slot spectrum, so a rectangular window leaks nothing.
std::vector<float> Sine(int bin, int n, float amplitude, size_t frames) {
    // The n slots cover 0 Hz up to half the sample rate, so one slot is rate / (2n) wide. At 48000
    // Hz, slot 8 of 64 is 8 * 48000 / 128 = 3000 Hz: a period of 16 frames, which fits exactly 8
    // times into the 128 frames behind a 64-slot reading.
    const double frequency = static_cast<double>(bin) * kMixSampleRate / (2.0 * n);
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        samples[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / kMixSampleRate));
    }
    return samples;
}

class AudioSpectrumTest : public ::testing::Test {
protected:
    std::vector<float> Spectrum(int n, int channel = 0) {
        // Filled with -1, which no magnitude can be, so a call that writes nothing shows up as a
        // maximum of -1 instead of passing for silence.
        std::vector<float> out(static_cast<size_t>(n), -1.0f);
        m_source->GetSpectrumData(out.data(), n, channel);
        return out;
    }
    static int Peak(const std::vector<float>& spectrum) {
        // On a tie max_element returns the first slot, so a spectrum of equal values reports slot
        // 0.
        return static_cast<int>(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
    }
    static float LargestOutside(const std::vector<float>& spectrum, int bin) {
        float largest = 0.0f;
        for (size_t k = 0; k < spectrum.size(); ++k) {
            if (static_cast<int>(k) != bin) largest = std::max(largest, spectrum[k]);
        }
        return largest;
    }

    // The order of these members matters: the mixer is built on the logger, the output on the
    // mixer, and the source comes from the mixer. Destruction runs the other way, so the source
    // goes before the mixer that made it.
    Logger m_logger;
    AudioMixer m_mixer{m_logger};
    NullAudioOutput m_output{m_mixer};
    std::unique_ptr<AudioSource> m_source = m_mixer.CreateSource("question");
};

TEST_F(AudioSpectrumTest, PureSinePeaksAtItsSlotForTheSizesInUse) {
    struct Case {
        int n;
        int bin;
    };
    // Slot 63 is the last one of its spectrum and slot 2 lies close to the bottom, so the edges
    // are covered as well as the middle.
    constexpr Case kCases[] = {{64, 8}, {64, 63}, {2048, 100}, {2048, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " bin=" << c.bin);
        // The clip lasts one second and only half of it is played, so the source is still sounding
        // when it is read. That half second is 24000 frames, enough to push the previous case's
        // tone out of a 4096-frame window.
        m_source->SetClip(AudioClip::FromMono("sine", Sine(c.bin, c.n, 0.8f, kMixSampleRate)));
        m_source->Play();
        m_output.Advance(0.5);
        const std::vector<float> spectrum = Spectrum(c.n);
        EXPECT_EQ(Peak(spectrum), c.bin);
        // A slot shows half the amplitude of the sine on it, so 0.8 reads as 0.4.
        EXPECT_NEAR(spectrum[static_cast<size_t>(c.bin)], 0.4f, 1e-3f);
        EXPECT_LT(LargestOutside(spectrum, c.bin), 1e-3f);
    }
}

TEST_F(AudioSpectrumTest, ReadsTheChannelAskedFor) {
    const std::vector<float> left = Sine(8, 64, 0.5f, kMixSampleRate);
    const std::vector<float> right = Sine(20, 64, 0.5f, kMixSampleRate);
    std::vector<float> stereo;
    // Stereo clips are interleaved, left sample first, so channel 0 must show slot 8 and channel 1
    // slot 20.
    for (size_t i = 0; i < left.size(); ++i) {
        stereo.push_back(left[i]);
        stereo.push_back(right[i]);
    }
    m_source->SetClip(AudioClip::FromStereo("two tones", std::move(stereo)));
    m_source->Play();
    m_output.Advance(0.2);
    EXPECT_EQ(Peak(Spectrum(64, 0)), 8);
    EXPECT_EQ(Peak(Spectrum(64, 1)), 20);
}

TEST_F(AudioSpectrumTest, FollowsVolumeIgnoresMuteAndFallsSilentAfterStop) {
    m_source->SetClip(AudioClip::FromMono("sine", Sine(8, 64, 0.8f, kMixSampleRate)));
    m_source->SetLoop(true);
    m_source->Play();
    m_source->SetVolume(0.5f);
    m_source->SetMute(true);
    m_output.Advance(0.2);
    // Amplitude 0.8 at volume 0.5 is 0.4, and the slot shows half of that, 0.2. Mute does not
    // enter into it.
    EXPECT_NEAR(Spectrum(64)[8], 0.2f, 1e-3f) << "a muted source still shows what it plays";

    m_source->Stop();
    // 0.2 s is 9600 frames, more than the 4096 that a 2048-slot reading looks back on, so nothing
    // from before the stop is left in the window.
    m_output.Advance(0.2);
    const std::vector<float> silent = Spectrum(2048);
    EXPECT_FLOAT_EQ(*std::max_element(silent.begin(), silent.end()), 0.0f);
}

TEST_F(AudioSpectrumTest, OnlyTheNewestSamplesCount) {
    // This clip is a tenth of a second, 4800 frames, and the first Advance plays all of it. The
    // second then brings in only 480 frames of the new tone, still more than the 128 that a
    // 64-slot reading uses, so the old tone must not show.
    m_source->SetClip(AudioClip::FromMono("sine", Sine(8, 64, 0.8f, kMixSampleRate / 10)));
    m_source->Play();
    m_output.Advance(0.1);
    m_source->SetClip(AudioClip::FromMono("other", Sine(30, 64, 0.8f, kMixSampleRate / 10)));
    m_source->Play();
    m_output.Advance(0.01);
    EXPECT_EQ(Peak(Spectrum(64)), 30);
}

// A reading is kept until new sound comes in; these are the changes it must not miss.
TEST_F(AudioSpectrumTest, EveryReadingFollowsTheNewestSound) {
    m_source->SetClip(AudioClip::FromMono("sine", Sine(8, 64, 0.8f, kMixSampleRate)));
    m_source->SetLoop(true);
    m_source->Play();
    // So far that the newest 4096 samples straddle the end of the history ring.
    m_output.AdvanceFrames(16384 + 1000);
    EXPECT_EQ(Peak(Spectrum(64)), 8);
    // The same 3000 Hz tone lies 32 times higher in a spectrum with 32 times as many slots (2048 /
    // 64), at slot 256.
    EXPECT_EQ(Peak(Spectrum(2048)), 8 * 32) << "a second size read in the same frame";
    EXPECT_EQ(Peak(Spectrum(64)), 8) << "read again with nothing new";

    m_source->SetClip(AudioClip::FromMono("other", Sine(30, 64, 0.8f, kMixSampleRate)));
    m_source->Play();
    m_output.AdvanceFrames(1024);
    EXPECT_EQ(Peak(Spectrum(64)), 30) << "a new block replaces the kept reading";

    m_source->Pause();
    m_output.Advance(1.0);
    std::vector<float> paused = Spectrum(2048);
    EXPECT_FLOAT_EQ(*std::max_element(paused.begin(), paused.end()), 0.0f) << "paused long enough to fill the ring with silence";

    m_source->UnPause();
    m_output.AdvanceFrames(1024);
    EXPECT_EQ(Peak(Spectrum(64)), 30) << "the sound after a long silence";
}

// A reading of n slots looks at 2n frames, so 2048 slots use 4096 frames and renew after 1024 new
// ones, while 64 slots use 128 and renew after 32. The test stops one frame short of the larger
// limit, then crosses it.
TEST_F(AudioSpectrumTest, AReadingIsKeptUntilAQuarterOfItsWindowIsNewSound) {
    m_source->SetClip(AudioClip::FromMono("sine", Sine(8, 64, 0.8f, kMixSampleRate)));
    m_source->SetLoop(true);
    m_source->Play();
    m_output.AdvanceFrames(8192);
    EXPECT_EQ(Peak(Spectrum(2048)), 8 * 32);

    m_source->SetClip(AudioClip::FromMono("other", Sine(30, 64, 0.8f, kMixSampleRate)));
    m_source->Play();
    m_output.AdvanceFrames(1023);
    EXPECT_EQ(Peak(Spectrum(2048)), 8 * 32) << "a quarter of 4096 less one frame is new";
    EXPECT_EQ(Peak(Spectrum(64)), 30) << "the small window's quarter is long past";
    m_output.AdvanceFrames(1);
    // A quarter of the window holds the new tone, so its slot should read about 0.4 / 4 = 0.1; the
    // limit of 0.05 leaves room below that.
    EXPECT_GT(Spectrum(2048)[size_t{30} * 32], 0.05f) << "a new reading, its newest quarter the new tone";
    m_output.AdvanceFrames(4096);
    EXPECT_EQ(Peak(Spectrum(2048)), 30 * 32);
}

TEST_F(AudioSpectrumTest, BadSizeOrChannelGivesZerosAndALogLine) {
    struct Case {
        const char* name;
        int n;
        int channel;
        const char* logged;
    };
    // 32 and 16384 are powers of two but lie outside the accepted sizes, and they are refused with
    // the same text as 100. Channels 0 and 1 exist, so 2 is the first bad channel.
    constexpr Case kCases[] = {
        {"not a power of two", 100, 0, "not a power of two"},
        {"too small", 32, 0, "not a power of two"},
        {"too large", 16384, 0, "not a power of two"},
        {"no such channel", 64, 2, "does not exist"},
    };
    m_source->SetClip(AudioClip::FromMono("sine", Sine(8, 64, 0.8f, kMixSampleRate)));
    m_source->Play();
    // The source is sounding by now, so the zeros below come from the refused arguments and not
    // from silence.
    m_output.Advance(0.1);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Three cases look for the same text, so an earlier line must not be left to satisfy a
        // later case.
        m_logger.ClearLines();
        const std::vector<float> spectrum = Spectrum(c.n, c.channel);
        EXPECT_FLOAT_EQ(*std::max_element(spectrum.begin(), spectrum.end()), 0.0f);
        EXPECT_TRUE(m_logger.Contains(c.logged));
    }
}

}  // namespace
}  // namespace platform
