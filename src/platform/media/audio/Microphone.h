#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/PcmStream.h"
#include "platform/media/audio/AudioCapture.h"
#include "platform/media/audio/AudioEvent.h"

namespace platform {

class Logger;

// One listener's share of the microphone: what was captured since it was opened, in the
// mixer format, waiting to be read. Mute and volume apply as the sound comes in, so a mute
// silences exactly the frames captured while it lasts and the stream keeps its time.
// Read and MixInto may be called from any thread (a mixer tap); the rest on the main thread.
class MicrophoneStream : public PcmStream {
public:
    const std::string& name() const { return m_name; }

    size_t Read(float* interleaved, size_t frameCount) override;
    // Adds up to frameCount waiting frames onto a block of sound (a recording's mix),
    // clamped to [-1, 1]; returns how many were added (fewer: silence for the rest).
    size_t MixInto(float* interleaved, size_t frameCount);
    size_t availableFrames() const;

    void SetMuted(bool muted);
    bool muted() const;
    // 0 to 1, for what comes in from now on.
    void SetVolume(float volume);
    float volume() const;

    // Peak and RMS of what came in since the previous call, after mute and volume: a meter.
    AudioLevel TakeLevel();
    // The device went away: nothing more comes in, and what follows is silence.
    bool lost() const;
    // Frames that came in since the stream was opened, counted whether read or dropped.
    uint64_t capturedFrames() const;
    // Frames dropped because nobody read them within the stream's queue limit.
    uint64_t droppedFrames() const;

    // Made by Microphone::Open; public for std::make_shared.
    MicrophoneStream(std::string name, size_t maxQueuedFrames);

private:
    friend class Microphone;
    void Append(const float* interleaved, size_t frameCount);
    void MarkLost();

    const std::string m_name;
    const size_t m_maxQueuedFrames;
    mutable std::mutex m_mutex;
    std::deque<float> m_queue;
    std::vector<float> m_scratch;
    bool m_muted = false;
    float m_volume = 1.0f;
    bool m_lost = false;
    uint64_t m_captured = 0;
    uint64_t m_dropped = 0;
    float m_levelPeak = 0.0f;
    double m_levelSquares = 0.0;
    uint64_t m_levelFrames = 0;
};

// The engine's microphone: the capture backend the host chose, opened while at least one
// stream is alive and closed when the last one goes. Every stream gets all that is captured
// after it was opened. A device that goes away mid-way is logged once and its streams read
// silence; the next Open tries the device again. Without a backend there is no microphone:
// Open says so and gives nothing.
//
//   auto voice = AudioSystem::Of(engine).Microphone().Open("voice note");
//   if (voice) { ... each frame: voice->Read(buffer, n); meter = voice->TakeLevel(); }
class Microphone {
public:
    // Seconds a stream keeps when nobody reads it; older sound is dropped.
    static constexpr double kDefaultQueueSeconds = 2.0;

    explicit Microphone(Logger& log) : m_log(log) {}
    ~Microphone();
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;

    // The host's choice, once at startup; nullptr means the device has no microphone.
    void SetBackend(std::unique_ptr<AudioCapture> backend);
    bool available() const { return m_backend != nullptr; }
    std::string_view backendName() const;

    // A new listener, or nullptr (logged) when there is no microphone or it cannot open.
    std::shared_ptr<MicrophoneStream> Open(std::string name, double maxQueuedSeconds = kDefaultQueueSeconds);
    bool isOpen() const { return m_open; }
    bool lost() const { return m_lost; }

    // Once a frame, before the sound output renders (AudioSystem's hook): captures this
    // frame's sound and hands it to every stream.
    void Update(double seconds);

private:
    void CloseBackend();

    Logger& m_log;
    std::unique_ptr<AudioCapture> m_backend;
    std::vector<std::weak_ptr<MicrophoneStream>> m_streams;
    std::vector<float> m_block;
    bool m_open = false;
    bool m_lost = false;
};

}  // namespace platform
