/*
 * Gives locked access to a shared core that holds the sources, taps, event record and level
 * counters. Sources and stream inputs are handed the same shared_ptr, so the core can outlive the
 * mixer object. Rendering and the query methods take the core's mutex, so a query sees the state
 * between blocks, not halfway through one.
 */
#include "platform/media/audio/AudioMixer.h"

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
    std::lock_guard lock(m_core->mutex);
    m_core->Render(interleaved, frameCount);
}

// The tap is removed by id, as its position may shift when others leave. The weak_ptr lets the
// Subscription outlive the core, and since removal takes the lock that Render holds, the tap is
// not running on another thread once it has been removed.
Subscription AudioMixer::AddTap(Tap tap) {
    std::lock_guard lock(m_core->mutex);
    const uint64_t id = m_core->nextId++;
    m_core->taps.emplace_back(id, std::move(tap));
    std::weak_ptr<detail::MixerCore> weak = m_core;
    return Subscription(weak, [weak, id] {
        if (auto core = weak.lock()) {
            std::lock_guard lock(core->mutex);
            std::erase_if(core->taps, [id](const auto& entry) { return entry.first == id; });
        }
    });
}

uint64_t AudioMixer::RenderedFrames() const {
    std::lock_guard lock(m_core->mutex);
    return m_core->renderedFrames;
}

double AudioMixer::Time() const {
    return static_cast<double>(RenderedFrames()) / kMixSampleRate;
}

std::vector<AudioEvent> AudioMixer::Events() const {
    std::lock_guard lock(m_core->mutex);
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
    // Squares are summed over both channels, so the mean divides by samples, not frames: two
    // frames of 0.5 throughout sum to 1.0, and sqrt(1.0 / 4) is 0.5. With no frames rendered, rms
    // stays 0 rather than dividing by zero.
    if (level.frames > 0) {
        level.rms = static_cast<float>(std::sqrt(m_core->levelSquares / static_cast<double>(level.frames * kMixChannels)));
    }
    // Reset under the same lock as the read, so no block is lost or counted twice between calls.
    m_core->levelPeak = 0.0f;
    m_core->levelSquares = 0.0;
    m_core->levelFrames = 0;
    return level;
}

}  // namespace platform
