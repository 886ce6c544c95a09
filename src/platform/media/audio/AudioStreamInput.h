#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/audio/AudioGroup.h"

namespace platform {

namespace detail {
class MixerCore;
struct AudioStreamState;
}  // namespace detail
class PcmStream;

// A PcmStream plugged into a mixer (a video's sound), made by AudioMixer::AddStream.
// Destroying it unplugs the stream. NOTE: the mixer calls PcmStream::Read with its own lock
// held, so a stream must not call into the mixer while holding the lock its Read takes.
class AudioStreamInput {
public:
    ~AudioStreamInput();
    AudioStreamInput(const AudioStreamInput&) = delete;
    AudioStreamInput& operator=(const AudioStreamInput&) = delete;

    uint64_t Id() const { return m_id; }
    void SetVolume(float volume);
    float Volume() const;
    void SetMute(bool mute);
    bool Mute() const;
    void SetGroup(AudioGroup group);
    AudioGroup Group() const;

private:
    friend class AudioMixer;
    AudioStreamInput(std::shared_ptr<detail::MixerCore> core, std::shared_ptr<PcmStream> stream, std::string name);

    std::shared_ptr<detail::MixerCore> m_core;
    std::unique_ptr<detail::AudioStreamState> m_state;
    uint64_t m_id = 0;
};

}  // namespace platform
