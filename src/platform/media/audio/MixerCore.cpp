/*
 * Mixes interleaved float sound one block at a time. Render clears the output, adds the sources
 * through RenderSource, then the stream inputs, clamps the sum, updates the level meters and
 * passes the block to the taps. A source is summed into m_scratch on its own first, so its history
 * ring and peak are taken before mute applies. Voices that end or are stopped leave an event timed
 * from renderedFrames, which advances only after the whole mix, so offsets count from the block's
 * start.
 */
#include "platform/media/audio/MixerCore.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {

namespace {

// Adds the voice into dst and reports where in the block it ran out, if it did.
bool MixVoice(AudioVoiceState& voice, float* dst, size_t frameCount, float gain, bool loop, size_t& endedAt) {
    const std::span<const float> samples = voice.clip->Samples();
    const size_t total = voice.clip->FrameCount();
    size_t done = 0;
    while (done < frameCount) {
        if (voice.frame >= total) {
            // An empty clip cannot loop; it would spin here forever.
            if (!loop || total == 0) {
                endedAt = done;
                return true;
            }
            voice.frame = 0;
        }
        // A run stops at the end of the block or of the clip, whichever comes first. A looping
        // clip of 1000 frames at frame 900 fills a 480 frame block with 100 frames, wraps to 0,
        // then adds 380.
        const size_t run = std::min(frameCount - done, total - voice.frame);
        const float* from = samples.data() + voice.frame * kMixChannels;
        float* to = dst + done * kMixChannels;
        for (size_t i = 0; i < run * kMixChannels; ++i) to[i] += from[i] * gain;
        done += run;
        voice.frame += run;
    }
    // A clip that finishes exactly on the block's edge is reported now, not at offset 0 of the
    // next block. A looping one stays at total and wraps on the next call.
    if (!loop && voice.frame >= total) {
        endedAt = frameCount;
        return true;
    }
    return false;
}

// Paused voices do not count, but an attached stream does even if it delivers nothing or the
// source is disabled.
bool Sounding(const AudioSourceState& source) {
    return (source.hasMain && !source.main.paused) || source.stream ||
           std::any_of(source.oneShots.begin(), source.oneShots.end(), [](const AudioVoiceState& v) { return !v.paused; });
}

// Keeps the block's sound in the source's ring of recent frames (what its spectrum reads).
void WriteHistory(AudioSourceState& source, const float* mix, size_t frameCount, float peak) {
    const size_t capacity = source.history.size() / kMixChannels;
    if (capacity == 0) return;
    // Only the newest capacity frames matter when a block is larger than the ring.
    const size_t skip = frameCount > capacity ? frameCount - capacity : 0;
    // Copies up to the ring's end, then wraps. With a capacity of 16384 and historyWrite at 16200,
    // a 480 frame block goes in as 184 and 296 frames and leaves historyWrite at 296.
    for (size_t frame = skip; frame < frameCount;) {
        const size_t run = std::min(frameCount - frame, capacity - source.historyWrite);
        for (size_t channel = 0; channel < kMixChannels; ++channel) {
            float* ring = source.history.data() + channel * capacity + source.historyWrite;
            const float* from = mix + frame * kMixChannels + channel;
            for (size_t k = 0; k < run; ++k) ring[k] = from[k * kMixChannels];
        }
        frame += run;
        source.historyWrite = (source.historyWrite + run) % capacity;
    }
    // Counts silent frames in a row. Once it reaches the capacity the ring holds nothing but
    // zeros, which is what lets RenderSource skip the source.
    source.silentFrames = peak > 0.0f ? 0 : source.silentFrames + frameCount;
    source.historyFramesWritten += frameCount;
    ++source.historyRevision;
}

}  // namespace

void MixerCore::Record(const AudioSourceState& source, const AudioVoiceState& voice, AudioEventKind kind, AudioVoice which,
                       size_t frameOffset) {
    AudioEvent event;
    // With 48000 frames rendered, an end 240 frames into the block is stamped 1.005 s at 48000 Hz.
    event.time = static_cast<double>(renderedFrames + frameOffset) / kMixSampleRate;
    event.sourceId = source.id;
    event.sourceName = source.name;
    event.clipName = voice.clip ? voice.clip->Name() : std::string();
    event.kind = kind;
    event.voice = which;
    events.push_back(std::move(event));
    while (events.size() > kMaxEvents) events.pop_front();
}

void MixerCore::StopAll(AudioSourceState& source) {
    if (source.hasMain) {
        // Recorded before the reset, because the event takes the clip's name from the voice.
        Record(source, source.main, AudioEventKind::Stopped, AudioVoice::Main);
        source.hasMain = false;
        source.main = {};
    }
    for (const AudioVoiceState& voice : source.oneShots) Record(source, voice, AudioEventKind::Stopped, AudioVoice::OneShot);
    source.oneShots.clear();
}

void MixerCore::MixVoices(AudioSourceState& source, float* mix, size_t frameCount, float volume) {
    size_t endedAt = 0;
    // The paused test comes before MixVoice, so a paused voice keeps its position.
    if (source.hasMain && !source.main.paused && MixVoice(source.main, mix, frameCount, volume * source.main.scale, source.loop, endedAt)) {
        Record(source, source.main, AudioEventKind::Ended, AudioVoice::Main, endedAt);
        source.hasMain = false;
        source.main = {};
    }
    for (auto it = source.oneShots.begin(); it != source.oneShots.end();) {
        // One-shots pass false for loop whatever the source's own setting, so they end after one
        // play.
        if (!it->paused && MixVoice(*it, mix, frameCount, volume * it->scale, false, endedAt)) {
            Record(source, *it, AudioEventKind::Ended, AudioVoice::OneShot, endedAt);
            it = source.oneShots.erase(it);
        } else {
            ++it;
        }
    }
}

void MixerCore::RenderSource(AudioSourceState& source, float* out, size_t frameCount) {
    if (!Sounding(source) && source.silentFrames >= source.history.size() / kMixChannels) {
        // Nothing to mix and the ring already silent: this block changes nothing.
        source.lastPeak = 0.0f;
        return;
    }

    float* mix = m_scratch.data();
    // MixVoice adds to what is there, so the previous source's sound has to be cleared first.
    std::fill(mix, mix + frameCount * kMixChannels, 0.0f);

    const AudioGroupState& group = Group(source.group);
    const float volume = source.volume * group.volume;
    MixVoices(source, mix, frameCount, volume);

    if (source.stream) {
        // Read even while disabled so the producer's clock keeps running; only the sound
        // is dropped.
        float* buffer = m_streamScratch.data();
        // Capped so that a stream reporting more than was asked cannot carry the loop past the
        // block.
        const size_t got = std::min(source.stream->Read(buffer, frameCount), frameCount);
        if (source.enabled) {
            for (size_t i = 0; i < got * kMixChannels; ++i) mix[i] += buffer[i] * volume;
        }
    }

    float peak = 0.0f;
    for (size_t i = 0; i < frameCount * kMixChannels; ++i) peak = std::max(peak, std::fabs(mix[i]));

    WriteHistory(source, mix, frameCount, peak);

    const bool silenced = source.mute || group.muted;
    if (!silenced) {
        for (size_t i = 0; i < frameCount * kMixChannels; ++i) out[i] += mix[i];
    }
    source.lastPeak = silenced ? 0.0f : peak;
}

void MixerCore::Render(float* out, size_t frameCount) {
    const size_t sampleCount = frameCount * kMixChannels;
    std::fill(out, out + sampleCount, 0.0f);
    // The two buffers grow together and never shrink, so one size check covers both.
    if (m_scratch.size() < sampleCount) {
        m_scratch.resize(sampleCount);
        m_streamScratch.resize(sampleCount);
    }

    for (AudioSourceState* source : sources) RenderSource(*source, out, frameCount);

    for (AudioStreamState* input : streams) {
        if (!input->stream) continue;
        // Reuses the sources' scratch buffer, which is free once they have all been added to out.
        float* buffer = m_scratch.data();
        // Read comes before the mute check, so a muted input goes on consuming its stream and does
        // not resume with old sound.
        const size_t got = std::min(input->stream->Read(buffer, frameCount), frameCount);
        const AudioGroupState& group = Group(input->group);
        if (input->mute || group.muted) continue;
        const float volume = input->volume * group.volume;
        for (size_t i = 0; i < got * kMixChannels; ++i) out[i] += buffer[i] * volume;
    }

    for (size_t i = 0; i < sampleCount; ++i) {
        // NaN from a broken stream must not reach the device either.
        const float sample = std::isfinite(out[i]) ? std::clamp(out[i], -1.0f, 1.0f) : 0.0f;
        out[i] = sample;
        levelPeak = std::max(levelPeak, std::fabs(sample));
        // Summed after clamping and over every channel, while levelFrames counts frames, so a mean
        // has to divide by the channel count too.
        levelSquares += static_cast<double>(sample) * sample;
    }
    levelFrames += frameCount;
    renderedFrames += frameCount;
    for (auto& [id, tap] : taps) tap(out, frameCount);
}

}  // namespace platform::detail
