#pragma once

#include <atomic>
#include <deque>
#include <mutex>

#include "platform/media/PcmStream.h"
#include "platform/media/VideoDecoder.h"

namespace platform {

// The sound of a playing video between its decoder (a worker pushes) and the mixer (the audio
// thread pulls). Samples that fall too far behind the player's clock are dropped, so the
// sound stays with the picture even when nobody pulls for a while.
class VideoAudioBuffer final : public PcmStream, public VideoAudioSink {
public:
    // Sound older than this behind the clock is never played.
    static constexpr double kMaxLagSeconds = 0.2;
    // At most this much is kept, whatever the clock says.
    static constexpr double kMaxBufferedSeconds = 4.0;

    size_t Read(float* interleaved, size_t frameCount) override;
    void Push(double time, const float* interleaved, size_t frameCount) override;

    // Main thread: the player's position, whether its sound is heard, mute and volume.
    void SetClock(double seconds) { m_clock.store(seconds, std::memory_order_relaxed); }
    void SetPlaying(bool playing) { m_playing.store(playing, std::memory_order_relaxed); }
    void SetMute(bool mute) { m_mute.store(mute, std::memory_order_relaxed); }
    void SetVolume(float volume) { m_volume.store(volume, std::memory_order_relaxed); }

    // Forgets everything buffered; samples stamped before `seconds` are refused from now on.
    void Reset(double seconds);

    size_t BufferedFrames() const;

private:
    void DropFrontLocked(size_t frames);

    mutable std::mutex m_mutex;
    std::deque<float> m_samples;
    double m_headTime = 0.0;
    double m_refuseBefore = 0.0;
    std::atomic<double> m_clock{0.0};
    std::atomic<bool> m_playing{false};
    std::atomic<bool> m_mute{false};
    std::atomic<float> m_volume{1.0f};
};

}  // namespace platform
