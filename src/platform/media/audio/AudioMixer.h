#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <functional>
#include <initializer_list>

#include "platform/core/Subscription.h"
#include "platform/media/audio/AudioEvent.h"
#include "platform/media/audio/AudioGroup.h"
#include "platform/media/audio/AudioSource.h"
#include "platform/media/audio/AudioStreamInput.h"

namespace platform {

class Logger;
class PcmStream;

// Mixes every live source and stream input into the mixer format. Sources and inputs are
// changed from the main thread while an output calls Render from its own thread; one lock
// guards both sides. Keeps a record of what sounded for tests and diagnostics.
class AudioMixer {
public:
    explicit AudioMixer(Logger& logger);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    std::unique_ptr<AudioSource> CreateSource(std::string name);
    std::unique_ptr<AudioStreamInput> AddStream(std::shared_ptr<PcmStream> stream, std::string name);

    // Writes frameCount interleaved stereo frames; the sum is clamped to [-1, 1] so loud
    // overlaps clip cleanly instead of wrapping in the device.
    void Render(float* interleaved, size_t frameCount);

    // Receives a copy of every block rendered while the Subscription lives, on the thread that
    // renders it and with the mixer locked: copy and return, never wait.
    using Tap = std::function<void(const float* interleaved, size_t frameCount)>;
    Subscription AddTap(Tap tap);

    // A group's mute and volume (0 to 1, times each source's own); see AudioGroup for what
    // a muted group does with what plays in it.
    void SetGroupMuted(AudioGroup group, bool muted);
    void SetGroupsMuted(std::initializer_list<AudioGroup> groups, bool muted);
    bool GroupMuted(AudioGroup group) const;
    void SetGroupVolume(AudioGroup group, float volume);
    float GroupVolume(AudioGroup group) const;

    uint64_t RenderedFrames() const;
    // Frames rendered so far, in seconds.
    double Time() const;

    // The most recent events, oldest first; older ones are dropped past a few thousand.
    std::vector<AudioEvent> Events() const;
    void ClearEvents();
    // Level of everything rendered since the previous call.
    AudioLevel TakeLevel();

private:
    std::shared_ptr<detail::MixerCore> m_core;
};

}  // namespace platform
