/*
 * Checks how muting and volume work for groups of sounds in the mixer. Sources are put in a group,
 * given clips of one constant value, and rendered by an output that captures samples and moves
 * only when told to. Since each sound is a constant, the last captured sample is the sum of what
 * is audible, and the chosen values make each mix recognisable. The mixer's event list shows which
 * sounds were started or stopped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/media/PcmStream.h"
#include "platform/media/audio/AudioMixer.h"
#include "platform/media/audio/null/NullAudioOutput.h"

namespace platform {
namespace {

// Rounds, because a product such as 0.05 times the rate may land just under a whole number and
// lose a frame if truncated.
size_t Frames(double seconds) { return static_cast<size_t>(std::llround(seconds * kMixSampleRate)); }

AudioClipPtr ConstantClip(std::string name, double seconds, float value) {
    return AudioClip::FromMono(std::move(name), std::vector<float>(Frames(seconds), value));
}

// A producer that gives the same sample on both channels for ever.
class ConstantStream : public PcmStream {
public:
    explicit ConstantStream(float value) : m_value(value) {}
    size_t Read(float* interleaved, size_t frameCount) override {
        // Fills every frame asked for, so this stream never runs dry and silence can only come
        // from the mixer.
        std::fill(interleaved, interleaved + frameCount * kMixChannels, m_value);
        return frameCount;
    }

private:
    float m_value;
};

class AudioGroupTest : public ::testing::Test {
protected:
    // Left sample of the newest frame. Something must have been rendered first, or the index would
    // wrap below zero.
    float LastLeft() const { return m_output.Captured()[m_output.Captured().size() - kMixChannels]; }
    size_t Count(AudioEventKind kind, const std::string& clip) const {
        size_t count = 0;
        for (const AudioEvent& event : m_mixer.Events()) count += event.kind == kind && event.clipName == clip ? 1 : 0;
        return count;
    }
    std::unique_ptr<AudioSource> SourceIn(AudioGroup group, const char* name) {
        std::unique_ptr<AudioSource> source = m_mixer.CreateSource(name);
        source->SetGroup(group);
        return source;
    }

    Logger m_logger;
    AudioMixer m_mixer{m_logger};
    // Members are built in this order because each takes the one before it.
    NullAudioOutput m_output{m_mixer, Capture::Yes};
};

// Muting a group that drops its sounds stops what plays there and refuses what comes while
// it is muted; unmuting brings nothing back. The other groups play on.
TEST_F(AudioGroupTest, AMutedEffectsGroupDropsItsSoundsAndLeavesTheOthersAlone) {
    struct Case {
        AudioGroup group;
        bool dropped;
    };
    const Case cases[] = {{AudioGroup::Effects, true}, {AudioGroup::Ring, true}, {AudioGroup::Music, false}, {AudioGroup::ClipVoice, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AudioGroupName(c.group)));
        m_mixer.ClearEvents();
        auto muted = SourceIn(c.group, "muted");
        // The second source has to sit in a different group from the one being muted, so Music
        // takes over when Effects is under test.
        auto other = SourceIn(c.group == AudioGroup::Effects ? AudioGroup::Music : AudioGroup::Effects, "other");
        muted->SetClip(ConstantClip("long", 2.0, 0.25f));
        muted->SetLoop(true);
        muted->Play();
        other->SetClip(ConstantClip("beside", 2.0, 0.125f));
        other->Play();
        m_output.Advance(0.1);

        m_mixer.SetGroupMuted(c.group, true);
        EXPECT_TRUE(m_mixer.GroupMuted(c.group));
        m_output.Advance(0.1);
        EXPECT_FLOAT_EQ(LastLeft(), 0.125f) << "only the other group is heard";
        EXPECT_EQ(muted->IsPlaying(), !c.dropped);
        // Asked for during the mute: a dropping group must not even log a start, while the others
        // start it silently.
        muted->PlayOneShot(ConstantClip("asked while muted", 0.5, 0.5f));
        EXPECT_EQ(Count(AudioEventKind::Started, "asked while muted"), c.dropped ? 0u : 1u);

        m_mixer.SetGroupMuted(c.group, false);
        m_output.Advance(0.05);
        // In a group that keeps its sounds, the loop and the one-shot ran on unheard and are back
        // at once: 0.125 + 0.25 + 0.5 = 0.875. In a dropping group only the neighbour remains.
        EXPECT_FLOAT_EQ(LastLeft(), c.dropped ? 0.125f : 0.125f + 0.25f + 0.5f);
        EXPECT_EQ(Count(AudioEventKind::Stopped, "long"), c.dropped ? 1u : 0u);
        muted->Stop();
        other->Stop();
    }
}

TEST_F(AudioGroupTest, AGroupsVolumeScalesEverySourceAndStreamInIt) {
    auto effect = SourceIn(AudioGroup::Effects, "effect");
    effect->SetClip(ConstantClip("click", 1.0, 0.5f));
    effect->SetVolume(0.5f);
    effect->Play();
    m_mixer.SetGroupVolume(AudioGroup::Effects, 0.5f);
    m_output.Advance(0.05);
    // Clip, source and group levels multiply: 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(LastLeft(), 0.125f);

    // A stream input plays in the clip voice group, which the effects' volume leaves alone.
    auto voice = m_mixer.AddStream(std::make_shared<ConstantStream>(0.25f), "voice");
    m_output.Advance(0.05);
    EXPECT_FLOAT_EQ(LastLeft(), 0.125f + 0.25f);
    m_mixer.SetGroupVolume(AudioGroup::ClipVoice, 0.0f);
    m_output.Advance(0.05);
    EXPECT_FLOAT_EQ(LastLeft(), 0.125f);
    m_mixer.SetGroupVolume(AudioGroup::ClipVoice, 2.0f);  // volumes stop at 1
    EXPECT_FLOAT_EQ(m_mixer.GroupVolume(AudioGroup::ClipVoice), 1.0f);
}

TEST_F(AudioGroupTest, MovingASourceIntoADroppingGroupStopsIt) {
    auto source = SourceIn(AudioGroup::ClipVoice, "moved");
    // The source's own group is not muted, so it can start; the move into Ring is what stops it.
    m_mixer.SetGroupsMuted({AudioGroup::Effects, AudioGroup::Ring}, true);
    source->SetClip(ConstantClip("ring", 1.0, 0.25f));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->SetGroup(AudioGroup::Ring);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    // Unmuting alone does not restart the sound, so it is played anew.
    m_mixer.SetGroupsMuted({AudioGroup::Effects, AudioGroup::Ring}, false);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
}  // namespace platform
