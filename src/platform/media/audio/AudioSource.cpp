/*
 * Gives the main thread control over one player of clips while the audio thread renders it.
 * Settings, voices and sound history sit in a detail::AudioSourceState that the shared MixerCore
 * lists by raw pointer, so both sides meet under the core's mutex. Play, Pause and PlayOneShot
 * only edit voice states and record events; turning them into samples is left to the mixer.
 * History flows the other way: GetSpectrumData copies it out under the lock and transforms it on
 * the calling thread.
 */
#include "platform/media/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/media/audio/MixerCore.h"
#include "platform/media/audio/SpectrumAnalyzer.h"

namespace platform {

namespace {
constexpr int kMinSpectrumSize = 64;
// n magnitudes need 2n samples, so half the history is the largest size whose window still fits in
// the ring.
constexpr int kMaxSpectrumSize = static_cast<int>(detail::MixerCore::kHistoryFrames / 2);
}  // namespace

AudioSource::AudioSource(std::shared_ptr<detail::MixerCore> core, std::string name)
    : m_core(std::move(core)), m_state(std::make_unique<detail::AudioSourceState>()), m_name(std::move(name)) {
    m_state->name = m_name;
    // One run of kHistoryFrames samples per channel, laid end to end rather than interleaved. It
    // is allocated before the lock is taken, while no other thread can see the state yet.
    m_state->history.assign(detail::MixerCore::kHistoryFrames * kMixChannels, 0.0f);
    std::lock_guard lock(m_core->mutex);
    m_id = m_core->nextId++;
    m_state->id = m_id;
    m_core->sources.push_back(m_state.get());
}

// The core holds a raw pointer to the state, so it must be unlisted here, before m_state is freed.
// The members go after the guard has unlocked, and m_core, declared first, goes last.
AudioSource::~AudioSource() {
    std::lock_guard lock(m_core->mutex);
    m_core->StopAll(*m_state);
    std::erase(m_core->sources, m_state.get());
}

void AudioSource::SetClip(AudioClipPtr clip) {
    std::lock_guard lock(m_core->mutex);
    // Affects the next Play only: the main voice holds its own reference to the clip it was
    // started with.
    m_state->clip = std::move(clip);
}

AudioClipPtr AudioSource::Clip() const {
    std::lock_guard lock(m_core->mutex);
    return m_state->clip;
}

void AudioSource::SetLoop(bool loop) {
    std::lock_guard lock(m_core->mutex);
    m_state->loop = loop;
}

bool AudioSource::Loop() const {
    std::lock_guard lock(m_core->mutex);
    return m_state->loop;
}

void AudioSource::SetVolume(float volume) {
    std::lock_guard lock(m_core->mutex);
    // std::clamp would let a NaN through, hence the test first. An infinite volume also becomes 0,
    // not 1.
    m_state->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float AudioSource::Volume() const {
    std::lock_guard lock(m_core->mutex);
    return m_state->volume;
}

void AudioSource::SetMute(bool mute) {
    std::lock_guard lock(m_core->mutex);
    m_state->mute = mute;
}

bool AudioSource::Mute() const {
    std::lock_guard lock(m_core->mutex);
    return m_state->mute;
}

void AudioSource::SetGroup(AudioGroup group) {
    std::lock_guard lock(m_core->mutex);
    m_state->group = group;
    if (m_core->Drops(group)) m_core->StopAll(*m_state);
}

AudioGroup AudioSource::Group() const {
    std::lock_guard lock(m_core->mutex);
    return m_state->group;
}

void AudioSource::SetEnabled(bool enabled) {
    std::lock_guard lock(m_core->mutex);
    // Enabling again does not bring the stopped voices back; they have to be played anew.
    if (!enabled) m_core->StopAll(*m_state);
    m_state->enabled = enabled;
}

bool AudioSource::Enabled() const {
    std::lock_guard lock(m_core->mutex);
    return m_state->enabled;
}

void AudioSource::Play() {
    std::lock_guard lock(m_core->mutex);
    detail::AudioSourceState& state = *m_state;
    if (!state.enabled) {
        m_core->logger.Warning("Audio source '{}' is disabled and cannot play", state.name);
        return;
    }
    if (m_core->Drops(state.group)) return;
    // Recorded before the voice is cleared, so that the event still describes the clip and
    // position that were cut off.
    if (state.hasMain) m_core->Record(state, state.main, AudioEventKind::Stopped, AudioVoice::Main);
    state.hasMain = false;
    state.main = {};
    // Without a clip, Play amounts to stopping the main voice: a Stopped event if one was playing,
    // and no Started. One-shots are not touched.
    if (!state.clip) return;
    state.main.clip = state.clip;
    // Set only once a non-null clip is stored; SetTime relies on this when it dereferences
    // main.clip.
    state.hasMain = true;
    m_core->Record(state, state.main, AudioEventKind::Started, AudioVoice::Main);
}

void AudioSource::Stop() {
    std::lock_guard lock(m_core->mutex);
    m_core->StopAll(*m_state);
}

// Only voices that change state get an event, so a second Pause in a row records nothing. The
// pause flag belongs to each voice, not to the source, so a one-shot added afterwards plays
// straight away.
void AudioSource::Pause() {
    std::lock_guard lock(m_core->mutex);
    detail::AudioSourceState& state = *m_state;
    if (state.hasMain && !state.main.paused) {
        state.main.paused = true;
        m_core->Record(state, state.main, AudioEventKind::Paused, AudioVoice::Main);
    }
    for (detail::AudioVoiceState& voice : state.oneShots) {
        if (voice.paused) continue;
        voice.paused = true;
        m_core->Record(state, voice, AudioEventKind::Paused, AudioVoice::OneShot);
    }
}

void AudioSource::UnPause() {
    std::lock_guard lock(m_core->mutex);
    detail::AudioSourceState& state = *m_state;
    if (state.hasMain && state.main.paused) {
        state.main.paused = false;
        m_core->Record(state, state.main, AudioEventKind::Resumed, AudioVoice::Main);
    }
    for (detail::AudioVoiceState& voice : state.oneShots) {
        if (!voice.paused) continue;
        voice.paused = false;
        m_core->Record(state, voice, AudioEventKind::Resumed, AudioVoice::OneShot);
    }
}

bool AudioSource::IsPlaying() const {
    std::lock_guard lock(m_core->mutex);
    const detail::AudioSourceState& state = *m_state;
    if (state.hasMain && !state.main.paused) return true;
    return std::any_of(state.oneShots.begin(), state.oneShots.end(), [](const auto& voice) { return !voice.paused; });
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    std::lock_guard lock(m_core->mutex);
    detail::AudioSourceState& state = *m_state;
    if (!clip) {
        m_core->logger.Warning("Audio source '{}' was asked for a one-shot without a clip", state.name);
        return;
    }
    if (!state.enabled) {
        m_core->logger.Warning("Audio source '{}' is disabled and cannot play '{}'", state.name, clip->Name());
        return;
    }
    if (m_core->Drops(state.group)) return;
    detail::AudioVoiceState voice;
    voice.clip = std::move(clip);
    // There is no upper limit, unlike the source's volume: a scale of 2 is kept as 2. Negative and
    // non-finite scales become 0, and the voice still plays, silently.
    voice.scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    state.oneShots.push_back(std::move(voice));
    // The local voice was moved from, so the event has to be recorded from the stored copy.
    m_core->Record(state, state.oneShots.back(), AudioEventKind::Started, AudioVoice::OneShot);
}

void AudioSource::SetStream(std::shared_ptr<PcmStream> stream) {
    // Declared ahead of the guard on purpose: locals are destroyed in reverse order, so the mutex
    // is unlocked before this reference is dropped.
    std::shared_ptr<PcmStream> previous;
    std::lock_guard lock(m_core->mutex);
    // The old stream is released after the lock, in case its destructor is slow.
    previous = std::exchange(m_state->stream, std::move(stream));
}

double AudioSource::Time() const {
    std::lock_guard lock(m_core->mutex);
    if (!m_state->hasMain) return 0.0;
    return static_cast<double>(m_state->main.frame) / kMixSampleRate;
}

void AudioSource::SetTime(double seconds) {
    std::lock_guard lock(m_core->mutex);
    detail::AudioSourceState& state = *m_state;
    if (!state.hasMain || !std::isfinite(seconds)) return;
    const double frame = std::max(0.0, seconds) * kMixSampleRate;
    // A time past the end lands on the clip's frame count: seeking to 5 s in a 3 s clip puts the
    // voice at its end. Negative times were already raised to 0.
    state.main.frame = std::min(static_cast<size_t>(frame), state.main.clip->FrameCount());
}

float AudioSource::Level() const {
    std::lock_guard lock(m_core->mutex);
    return m_state->lastPeak;
}

uint64_t AudioSource::SpectrumRevision() const {
    std::lock_guard lock(m_core->mutex);
    return m_state->historyRevision;
}

void AudioSource::GetSpectrumData(float* out, int n, int channel) {
    if (!out || n <= 0) return;
    // A power of two shares no bit with the number below it: 128 & 127 is 0, while 96 & 95 is 64
    // and is refused. The upper limit also keeps the window within the ring, which the start
    // computation below depends on.
    if (n < kMinSpectrumSize || n > kMaxSpectrumSize || (n & (n - 1)) != 0) {
        m_core->logger.Warning("Spectrum size {} on audio source '{}' is not a power of two from {} to {}", n, m_name, kMinSpectrumSize,
                               kMaxSpectrumSize);
        std::fill(out, out + n, 0.0f);
        return;
    }
    if (channel < 0 || channel >= kMixChannels) {
        m_core->logger.Warning("Spectrum channel {} on audio source '{}' does not exist", channel, m_name);
        std::fill(out, out + n, 0.0f);
        return;
    }
    const size_t window = static_cast<size_t>(n) * 2;
    auto reading =
        std::find_if(m_readings.begin(), m_readings.end(), [&](const Reading& r) { return r.size == n && r.channel == channel; });
    if (!m_spectrum) m_spectrum = std::make_unique<SpectrumAnalyzer>();
    {
        std::lock_guard lock(m_core->mutex);
        // Kept while less than a quarter of its window is new sound: every sample still
        // passes through four readings, and a device period of 1024 frames gives a new
        // reading of the largest window at each period.
        if (reading != m_readings.end() &&
            (reading->revision == m_state->historyRevision || m_state->historyFramesWritten - reading->framesWritten < window / 4)) {
            std::copy(reading->magnitudes.begin(), reading->magnitudes.end(), out);
            return;
        }
        // Inserting may move the vector's storage, so the iterator is taken afresh. There is one
        // entry per size and channel asked for, and entries are not removed.
        if (reading == m_readings.end()) reading = m_readings.insert(m_readings.end(), Reading{n, channel, 0, 0, {}});
        reading->revision = m_state->historyRevision;
        reading->framesWritten = m_state->historyFramesWritten;
        const std::span<float> signal = m_spectrum->Input(window);
        const size_t capacity = m_state->historyFrames();
        const float* ring = m_state->history.data() + static_cast<size_t>(channel) * capacity;
        // The newest `window` samples: up to the ring's end, then on from its start.
        const size_t start = (m_state->historyWrite + capacity - window) % capacity;
        // With a capacity of 1024, a window of 128 and the write position at 50, start is 946: 78
        // samples come from the ring's end and the other 50 from its beginning.
        const size_t first = std::min({window, capacity - start, signal.size()});
        std::copy(ring + start, ring + start + first, signal.begin());
        std::copy(ring, ring + (std::min(window, signal.size()) - first), signal.begin() + static_cast<std::ptrdiff_t>(first));
    }
    reading->magnitudes.resize(static_cast<size_t>(n));
    // Runs after the lock is released, so the audio thread does not wait for the transform. The
    // analyzer's input buffer was filled above and must not be reused in between.
    m_spectrum->MagnitudesOfInput(window, reading->magnitudes);
    std::copy(reading->magnitudes.begin(), reading->magnitudes.end(), out);
}

}  // namespace platform
