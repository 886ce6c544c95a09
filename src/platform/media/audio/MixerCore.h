#pragma once

// Internal to the audio engine: the state the mixer shares with its sources and stream
// inputs. Only AudioMixer, AudioSource and AudioStreamInput include this.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/media/PcmStream.h"
#include "platform/media/audio/AudioClip.h"
#include "platform/media/audio/AudioEvent.h"
#include "platform/media/audio/AudioGroup.h"

namespace platform {

class Logger;

namespace detail {

struct AudioVoiceState {
    AudioClipPtr clip;
    size_t frame = 0;
    float scale = 1.0f;
    bool paused = false;
};

// Everything here is guarded by MixerCore::mutex.
struct AudioSourceState {
    uint64_t id = 0;
    std::string name;
    AudioGroup group = AudioGroup::ClipVoice;
    AudioClipPtr clip;
    bool loop = false;
    float volume = 1.0f;
    bool mute = false;
    bool enabled = true;
    bool hasMain = false;
    AudioVoiceState main;
    std::vector<AudioVoiceState> oneShots;
    std::shared_ptr<PcmStream> stream;
    // What the source produced before muting, for its spectrum: one ring per channel, each
    // of historyFrames() samples, channel after channel.
    std::vector<float> history;
    size_t historyFrames() const { return history.size() / kMixChannels; }
    size_t historyWrite = 0;
    // Goes up whenever the ring's content changes, so a spectrum of it can be reused until
    // then. A source with nothing to play stops writing once the ring holds only silence.
    uint64_t historyRevision = 0;
    uint64_t historyFramesWritten = 0;  // since the source was made
    size_t silentFrames = 0;
    float lastPeak = 0.0f;
};

struct AudioStreamState {
    uint64_t id = 0;
    std::string name;
    AudioGroup group = AudioGroup::ClipVoice;
    std::shared_ptr<PcmStream> stream;
    float volume = 1.0f;
    bool mute = false;
};

struct AudioGroupState {
    float volume = 1.0f;
    bool muted = false;
};

class MixerCore {
public:
    explicit MixerCore(Logger& logger) : logger(logger) {}

    // Call with the mutex held.
    void Record(const AudioSourceState& source, const AudioVoiceState& voice, AudioEventKind kind, AudioVoice which,
                size_t frameOffset = 0);
    void StopAll(AudioSourceState& source);
    AudioGroupState& Group(AudioGroup group) { return groups[static_cast<size_t>(group)]; }
    // A muted group that drops its sounds: nothing in it may start.
    bool Drops(AudioGroup group) const { return groups[static_cast<size_t>(group)].muted && WhileMutedOf(group) == WhileMuted::Drop; }
    void Render(float* out, size_t frameCount);

    static constexpr size_t kMaxEvents = 4096;
    static constexpr size_t kHistoryFrames = 16384;

    std::mutex mutex;
    Logger& logger;
    uint64_t nextId = 1;
    uint64_t renderedFrames = 0;
    std::array<AudioGroupState, kAudioGroupCount> groups{};
    std::vector<AudioSourceState*> sources;
    std::vector<AudioStreamState*> streams;
    std::vector<std::pair<uint64_t, std::function<void(const float*, size_t)>>> taps;
    std::deque<AudioEvent> events;
    double levelSquares = 0.0;
    float levelPeak = 0.0f;
    uint64_t levelFrames = 0;

private:
    void RenderSource(AudioSourceState& source, float* out, size_t frameCount);
    // Adds the source's playing clips into mix; the ones that end are dropped and recorded.
    void MixVoices(AudioSourceState& source, float* mix, size_t frameCount, float volume);
    std::vector<float> m_scratch;
    std::vector<float> m_streamScratch;
};

}  // namespace detail
}  // namespace platform
