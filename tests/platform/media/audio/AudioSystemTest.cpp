/*
 * Checks how audio sources attached to game objects behave when the engine's frame clock drives
 * the mixer. The fixture supplies the engine, and the tests create objects, start sounds, run
 * engine time forward and then look at the playing state, the mixer's event list or the log. They
 * cover timing, the effect of switching objects off or destroying them, and the sharing of decoded
 * clip files.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/TestClips.h"
#include "platform/media/audio/AudioSourceComponent.h"
#include "platform/media/audio/AudioSystem.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

AudioClipPtr Tone(std::string name, double seconds) {
    // A constant level of 0.25 is enough here, since these tests look at when a sound starts and
    // ends and not at its shape.
    return AudioClip::FromMono(std::move(name), std::vector<float>(static_cast<size_t>(seconds * kMixSampleRate), 0.25f));
}

class AudioSystemTest : public testing_support::EngineFixture {
protected:
    // The scene is loaded before a test body runs, so the tests can create objects straight away.
    AudioSystemTest() { LoadScene(); }
    AudioSystem& Audio() { return AudioSystem::Of(engine()); }
    AudioSourceComponent& AddSource(const std::string& name) { return engine().CreateObject(name).AddComponent<AudioSourceComponent>(); }
    // Returns copies in the order in which the mixer lists its events.
    std::vector<AudioEvent> EventsOf(AudioEventKind kind) {
        std::vector<AudioEvent> found;
        for (const AudioEvent& event : Audio().Mixer().Events())
            if (event.kind == kind) found.push_back(event);
        return found;
    }
};

TEST_F(AudioSystemTest, TheMixerRunsOnTheFrameClock) {
    Advance(0.5);  // the system is made late: mixer time still reads as engine time
    AudioSourceComponent& source = AddSource("effects");
    source.SetClip(Tone("beep", 0.25));
    const double start = Now();
    source.Play();
    // The beep lasts 0.25 s, so it still plays after 0.2 s and is over after 0.3 s.
    Advance(0.2);
    EXPECT_TRUE(source.IsPlaying());
    Advance(0.1);
    EXPECT_FALSE(source.IsPlaying());

    const auto started = EventsOf(AudioEventKind::Started);
    const auto ended = EventsOf(AudioEventKind::Ended);
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_NEAR(started[0].time, start, 1.0 / kMixSampleRate);
    // The end is stamped at start + 0.25 to within one sample, not at the end of the frame or of
    // the Advance in which the clip ran out.
    EXPECT_NEAR(ended[0].time, start + 0.25, 1.0 / kMixSampleRate);
    EXPECT_EQ(started[0].sourceName, "effects");
    EXPECT_NEAR(Audio().Mixer().Time(), Now(), 1.0 / kMixSampleRate);
}

TEST_F(AudioSystemTest, TheFrameDeltaIsUnscaled) {
    // With a time scale of 0, scaled time stands still; the half-second song can only finish
    // during this one-second Advance if the mixer is fed the unscaled delta.
    engine().SetTimeScale(0.0);
    AudioSourceComponent& source = AddSource("music");
    source.SetClip(Tone("song", 0.5));
    source.Play();
    Advance(1.0);
    EXPECT_FALSE(source.IsPlaying()) << "sound keeps its pace when the game is slowed or stopped";
}

TEST_F(AudioSystemTest, AnInactiveSourceIsStoppedAndRefusesToPlay) {
    AudioSourceComponent& source = AddSource("ring");
    source.SetClip(Tone("ring", 1.0));
    // Looping rules out that the clip simply ran out, so a source that is not playing was stopped
    // or refused.
    source.SetLoop(true);
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log().Contains("Audio source 'ring' is disabled"));
    source.gameObject().SetActive(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());

    engine().Destroy(source.gameObject());
    Frames(1);
    // One Stopped event comes from SetActive(false) and the other from destroying the object while
    // it plays again. The refused Play adds none.
    EXPECT_EQ(EventsOf(AudioEventKind::Stopped).size(), 2u) << "destroying the object ends its sound";
}

TEST_F(AudioSystemTest, ASourceOnAnInactiveObjectCanBeSetUpBeforeItWakes) {
    GameObject& object = engine().CreateObject("later");
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSourceComponent>();
    source.SetClip(Tone("beep", 0.25));
    source.SetVolume(0.5f);
    // This Play is refused because the object is inactive, but the clip and volume set before
    // waking must survive, as the checks after SetActive(true) show.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    object.SetActive(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Source().Volume(), 0.5f);
}

TEST_F(AudioSystemTest, ClipFilesAreDecodedOncePerEngine) {
    testing::TestClips clips;
    const auto file = clips.Folder() / "tone.wav";
    const std::string command =
        fmt::format("ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i sine=frequency=440:sample_rate=48000:duration=0.5 \"{}\"",
                    file.string());
    // The test needs the ffmpeg command line tool; without it there is no file to load and the
    // test ends here.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const AudioClipPtr first = Audio().LoadClip(file);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "tone");
    EXPECT_NEAR(first->Length(), 0.5, 1e-3);
    // The extra "." spells the same file differently. Getting the identical pointer back shows
    // that the clip was reused and not decoded a second time.
    EXPECT_EQ(Audio().LoadClip(clips.Folder() / "." / "tone.wav"), first);

    EXPECT_EQ(Audio().LoadClip(clips.Folder() / "missing.wav"), nullptr);
    EXPECT_TRUE(log().Contains("missing.wav"));
}

}  // namespace
}  // namespace platform
