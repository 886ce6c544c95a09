/*
 * Checks the audio output in two situations: with no usable driver, where Update itself has to run
 * the mixer so that sources still come to an end, and with a device open. Each output is a local
 * of its test, so it is gone before the mixer and logger of the fixture that it was given.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/media/audio/AudioMixer.h"
#include "platform/media/audio/sdl/SdlAudioOutput.h"

namespace platform {
namespace {

class SdlAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("SDL_AUDIODRIVER")) GTEST_SKIP() << "SDL_AUDIODRIVER in the environment overrides the driver asked for";
    }

    Logger m_logger;
    // Built from m_logger, so it has to be declared after it.
    AudioMixer m_mixer{m_logger};
};

TEST_F(SdlAudioOutputTest, WithoutAUsableDriverItDiscardsAndStillAdvancesSources) {
    SdlAudioOutput output(m_mixer, m_logger, {.driver = "no-such-driver"});
    EXPECT_FALSE(output.HasDevice());
    EXPECT_TRUE(m_logger.Contains("sound is discarded"));

    auto source = m_mixer.CreateSource("ring");
    // A quarter second of sound inside a half second Update: the end event must carry 0.25, the
    // moment the clip ran out, and not 0.5, the end of the block.
    source->PlayOneShot(AudioClip::FromMono("ring", std::vector<float>(kMixSampleRate / 4, 0.5f)));
    output.Update(0.5);
    EXPECT_EQ(m_mixer.RenderedFrames(), static_cast<uint64_t>(kMixSampleRate / 2));
    EXPECT_FALSE(source->IsPlaying());
    ASSERT_FALSE(m_mixer.Events().empty());
    EXPECT_DOUBLE_EQ(m_mixer.Events().back().time, 0.25);
}

TEST_F(SdlAudioOutputTest, OpensADeviceOnTheDriverAskedForAndClosesCleanly) {
    {
        // The inner scope destroys the output before the log is checked, so closing is covered
        // too.
        SdlAudioOutput output(m_mixer, m_logger, {.driver = "dummy"});
        ASSERT_TRUE(output.HasDevice()) << "SDL's silent driver should always open";
        EXPECT_EQ(output.DriverName(), "dummy");
        auto source = m_mixer.CreateSource("music");
        source->SetClip(AudioClip::FromMono("music", std::vector<float>(kMixSampleRate, 0.25f)));
        source->Play();
        // The device's own thread renders meanwhile; the host's Update must not add to it.
        output.Update(0.1);
    }
    EXPECT_FALSE(m_logger.Contains("sound is discarded"));
}

}  // namespace
}  // namespace platform
