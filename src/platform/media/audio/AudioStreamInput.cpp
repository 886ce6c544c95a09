/*
 * Registers a PcmStream with the mixer core for as long as the object lives. The setters write
 * volume, mute and group into a shared state under the core's mutex, where the mixer picks them
 * up.
 */
#include "platform/media/audio/AudioStreamInput.h"

#include <algorithm>

#include "platform/media/audio/MixerCore.h"

namespace platform {

AudioStreamInput::AudioStreamInput(std::shared_ptr<detail::MixerCore> core, std::shared_ptr<PcmStream> stream, std::string name)
    : m_core(std::move(core)), m_state(std::make_unique<detail::AudioStreamState>()) {
    std::lock_guard lock(m_core->mutex);
    // Taken from the same counter as source ids, so a stream and a source of one mixer do not
    // share an id.
    m_id = m_core->nextId++;
    m_state->id = m_id;
    m_state->name = std::move(name);
    m_state->stream = std::move(stream);
    m_core->streams.push_back(m_state.get());
}

// The mixer reads streams with this mutex held, so taking it waits for a Read in progress;
// afterwards the state can be freed.
AudioStreamInput::~AudioStreamInput() {
    std::lock_guard lock(m_core->mutex);
    std::erase(m_core->streams, m_state.get());
}

void AudioStreamInput::SetVolume(float volume) {
    std::lock_guard lock(m_core->mutex);
    m_state->volume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioStreamInput::Volume() const {
    std::lock_guard lock(m_core->mutex);
    return m_state->volume;
}

void AudioStreamInput::SetMute(bool mute) {
    std::lock_guard lock(m_core->mutex);
    m_state->mute = mute;
}

bool AudioStreamInput::Mute() const {
    std::lock_guard lock(m_core->mutex);
    return m_state->mute;
}

void AudioStreamInput::SetGroup(AudioGroup group) {
    std::lock_guard lock(m_core->mutex);
    m_state->group = group;
}

AudioGroup AudioStreamInput::Group() const {
    std::lock_guard lock(m_core->mutex);
    return m_state->group;
}

}  // namespace platform
