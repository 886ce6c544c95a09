#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/audio/AudioClip.h"
#include "platform/media/audio/AudioGroup.h"

namespace platform {

namespace detail {
class MixerCore;
struct AudioSourceState;
}  // namespace detail
class PcmStream;
class SpectrumAnalyzer;

// A player of clips inside a mixer, made by AudioMixer::CreateSource. Called from the main
// thread; the mixer renders it on the audio thread. It may outlive its mixer (it then
// stays silent) and it stops its voices when destroyed.
class AudioSource {
public:
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    uint64_t Id() const { return m_id; }
    const std::string& Name() const { return m_name; }

    void SetClip(AudioClipPtr clip);
    AudioClipPtr Clip() const;
    // Applies to the playing main voice at once.
    void SetLoop(bool loop);
    bool Loop() const;
    void SetVolume(float volume);
    float Volume() const;
    // A muted source keeps playing and advancing; only its output is silenced.
    void SetMute(bool mute);
    bool Mute() const;
    // The mixer group it plays in; moving into a muted group that drops its sounds stops it.
    void SetGroup(AudioGroup group);
    AudioGroup Group() const;
    // Disabling stops every voice; a disabled source refuses to play.
    void SetEnabled(bool enabled);
    bool Enabled() const;

    // Starts the clip from the beginning, replacing what the main voice played.
    void Play();
    // Stops the main voice and every one-shot.
    void Stop();
    // Holds the voices that are playing now; UnPause continues them.
    void Pause();
    void UnPause();
    // True while any voice is playing and not paused, muted or not.
    bool IsPlaying() const;
    // Adds a voice that plays the clip once beside whatever else plays.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    // Routes a producer (a video's sound) through this source: its volume, mute, enabled
    // flag and spectrum apply to it. It plays beside the clips and does not count towards
    // IsPlaying. nullptr unplugs it.
    void SetStream(std::shared_ptr<PcmStream> stream);

    // Position of the main voice in seconds; 0 when it is not playing.
    double Time() const;
    void SetTime(double seconds);

    // Peak of what this source put into the mix during the last rendered block.
    float Level() const;
    // Goes up whenever sound the spectrum reads came in; while it stays, GetSpectrumData
    // gives what it gave before.
    uint64_t SpectrumRevision() const;

    // Fills n magnitudes (n a power of two, 64 to 8192) of the spectrum of what this source
    // plays on the given channel, before muting: a rectangular-window transform of its
    // last 2n samples, so slot k covers k * kMixSampleRate / (2n) Hz and the n slots span
    // up to half the sample rate. A full-scale sine centred on a slot reads 0.5 there.
    // A reading is made again once at least a quarter of its window is new sound (n / 2
    // frames); until then the last one is given. Main thread only.
    void GetSpectrumData(float* out, int n, int channel);

private:
    friend class AudioMixer;
    AudioSource(std::shared_ptr<detail::MixerCore> core, std::string name);

    std::shared_ptr<detail::MixerCore> m_core;
    std::unique_ptr<detail::AudioSourceState> m_state;
    std::unique_ptr<SpectrumAnalyzer> m_spectrum;
    // The last spectrum of each size and channel read, kept while no new sound came in, so
    // that several readers in a frame (or a silent source every frame) cost one transform.
    struct Reading {
        int size = 0;
        int channel = 0;
        uint64_t revision = 0;
        uint64_t framesWritten = 0;
        std::vector<float> magnitudes;
    };
    std::vector<Reading> m_readings;
    uint64_t m_id = 0;
    std::string m_name;
};

}  // namespace platform
