/*
 * A locked front over a shared MixerCore, which holds the groups, sources, taps, events and level
 * counters. Sources and stream inputs made here are handed the same core. The main thread changes
 * settings while an output thread calls Render, so every method that touches the core's state
 * takes its mutex first.
 */
#include "platform/media/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/media/audio/MixerCore.h"

namespace platform {

std::string_view AudioEventKindName(AudioEventKind kind) {
    switch (kind) {
    case AudioEventKind::Started: return "started";
    case AudioEventKind::Stopped: return "stopped";
    case AudioEventKind::Ended: return "ended";
    case AudioEventKind::Paused: return "paused";
    case AudioEventKind::Resumed: return "resumed";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

std::string_view AudioGroupName(AudioGroup group) {
    switch (group) {
    case AudioGroup::Effects: return "effects";
    case AudioGroup::Music: return "music";
    case AudioGroup::Ring: return "ring";
    case AudioGroup::ClipVoice: return "clip voice";
    }
    return "unknown";
}

AudioMixer::AudioMixer(Logger& logger) : m_core(std::make_shared<detail::MixerCore>(logger)) {}

AudioMixer::~AudioMixer() = default;

std::unique_ptr<AudioSource> AudioMixer::CreateSource(std::string name) {
    return std::unique_ptr<AudioSource>(new AudioSource(m_core, std::move(name)));
}

std::unique_ptr<AudioStreamInput> AudioMixer::AddStream(std::shared_ptr<PcmStream> stream, std::string name) {
    return std::unique_ptr<AudioStreamInput>(new AudioStreamInput(m_core, std::move(stream), std::move(name)));
}

void AudioMixer::Render(float* interleaved, size_t frameCount) {
    // Held for the whole block, so a change made through this class takes effect between blocks,
    // and its caller may wait for one to finish.
    std::lock_guard lock(m_core->mutex);
    m_core->Render(interleaved, frameCount);
}

Subscription AudioMixer::AddTap(Tap tap) {
    std::lock_guard lock(m_core->mutex);
    const uint64_t id = m_core->nextId++;
    m_core->taps.emplace_back(id, std::move(tap));
    // A weak pointer, so a Subscription that outlives the mixer neither keeps the core alive nor
    // touches a dead one; cancelling then does nothing.
    std::weak_ptr<detail::MixerCore> weak = m_core;
    return Subscription(weak, [weak, id] {
        if (auto core = weak.lock()) {
            // Taps run under this lock, so removal waits for a block in progress and the list
            // never changes while that block is rendered.
            std::lock_guard lock(core->mutex);
            std::erase_if(core->taps, [id](const auto& entry) { return entry.first == id; });
        }
    });
}

void AudioMixer::SetGroupMuted(AudioGroup group, bool muted) { SetGroupsMuted({group}, muted); }

// All the groups change under one lock, so no block is rendered with only some of them muted.
void AudioMixer::SetGroupsMuted(std::initializer_list<AudioGroup> groups, bool muted) {
    std::lock_guard lock(m_core->mutex);
    for (AudioGroup group : groups) {
        m_core->Group(group).muted = muted;
        // Groups that play on unheard keep their voices and their place. For the others, such as
        // Effects when muted, every source in the group is stopped here.
        if (!m_core->Drops(group)) continue;
        for (detail::AudioSourceState* source : m_core->sources)
            if (source->group == group) m_core->StopAll(*source);
    }
}

bool AudioMixer::GroupMuted(AudioGroup group) const {
    std::lock_guard lock(m_core->mutex);
    return m_core->Group(group).muted;
}

void AudioMixer::SetGroupVolume(AudioGroup group, float volume) {
    std::lock_guard lock(m_core->mutex);
    // The finite check comes first because clamp would let NaN through. Infinity becomes 0 as
    // well, not 1, while 1.5 becomes 1 and -0.2 becomes 0.
    m_core->Group(group).volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float AudioMixer::GroupVolume(AudioGroup group) const {
    std::lock_guard lock(m_core->mutex);
    return m_core->Group(group).volume;
}

uint64_t AudioMixer::RenderedFrames() const {
    std::lock_guard lock(m_core->mutex);
    return m_core->renderedFrames;
}

double AudioMixer::Time() const { return static_cast<double>(RenderedFrames()) / kMixSampleRate; }

std::vector<AudioEvent> AudioMixer::Events() const {
    std::lock_guard lock(m_core->mutex);
    // Returns a copy, so the caller can read it while rendering goes on adding events.
    return {m_core->events.begin(), m_core->events.end()};
}

void AudioMixer::ClearEvents() {
    std::lock_guard lock(m_core->mutex);
    m_core->events.clear();
}

AudioLevel AudioMixer::TakeLevel() {
    std::lock_guard lock(m_core->mutex);
    AudioLevel level;
    level.peak = m_core->levelPeak;
    level.frames = m_core->levelFrames;
    if (level.frames > 0) {
        // The mean is taken over samples, not frames: a square sum of 50 over 100 stereo frames is
        // 50 / 200 = 0.25, so the RMS is 0.5. The check above avoids dividing by zero when nothing
        // was rendered.
        level.rms = static_cast<float>(std::sqrt(m_core->levelSquares / static_cast<double>(level.frames * kMixChannels)));
    }
    // Reset under the same lock as the read, so no block is lost or counted twice. Two callers
    // would split the levels between them.
    m_core->levelPeak = 0.0f;
    m_core->levelSquares = 0.0;
    m_core->levelFrames = 0;
    return level;
}

}  // namespace platform
