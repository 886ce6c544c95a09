/*
 * Queues a video's sound between the decoding thread that pushes it and the audio thread that
 * reads it. m_headTime is the video time of the oldest queued sample; dropping from the front
 * moves it on, and Read compares it with the player's clock to discard late sound. The mutex
 * guards the queue and its times, while clock, playing, mute and volume are atomics set without
 * it.
 */
#include "platform/media/VideoAudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace platform {

// The caller holds m_mutex. Asking for more than is queued just empties the queue.
void VideoAudioBuffer::DropFrontLocked(size_t frames) {
    const size_t count = std::min(frames * kMixChannels, m_samples.size());
    m_samples.erase(m_samples.begin(), m_samples.begin() + static_cast<std::ptrdiff_t>(count));
    const size_t dropped = count / kMixChannels;  // whole frames of interleaved samples
    m_headTime += static_cast<double>(dropped) / kMixSampleRate;
}

void VideoAudioBuffer::Push(double time, const float* interleaved, size_t frameCount) {
    std::lock_guard lock(m_mutex);
    if (time + static_cast<double>(frameCount) / kMixSampleRate <= m_refuseBefore) {
        return;
    }
    if (time < m_refuseBefore) {
        // Trims a block that straddles the limit: with a limit of 1.0 s, 1024 frames stamped 0.99
        // lose 480 and keep 544.
        const auto skip = std::min(frameCount, static_cast<size_t>(std::lround((m_refuseBefore - time) * kMixSampleRate)));
        interleaved += skip * kMixChannels;
        frameCount -= skip;
        time = m_refuseBefore;
    }
    if (m_samples.empty()) {
        m_headTime = time;
    }
    m_samples.insert(m_samples.end(), interleaved, interleaved + frameCount * kMixChannels);
    const auto maxSamples = static_cast<size_t>(kMaxBufferedSeconds * kMixSampleRate) * kMixChannels;
    if (m_samples.size() > maxSamples) {
        // The oldest sound goes first, so the queue holds at most 384000 floats, four seconds of
        // stereo.
        DropFrontLocked((m_samples.size() - maxSamples) / kMixChannels);
    }
}

size_t VideoAudioBuffer::Read(float* interleaved, size_t frameCount) {
    // While not playing, nothing is consumed and the lock is not taken.
    if (!m_playing.load(std::memory_order_relaxed)) {
        return 0;
    }
    std::lock_guard lock(m_mutex);
    const double clock = m_clock.load(std::memory_order_relaxed);
    const double lag = clock - kMaxLagSeconds - m_headTime;
    if (lag > 0.0) {
        // With the clock at 5.0 and the head at 4.5, about 0.3 s is dropped, leaving the head 0.2
        // s behind.
        DropFrontLocked(static_cast<size_t>(lag * kMixSampleRate));
    }
    const size_t frames = std::min(frameCount, m_samples.size() / kMixChannels);
    const size_t count = frames * kMixChannels;
    // Muted sound is still consumed as zeros, so unmuting resumes at the current position.
    const float gain = m_mute.load(std::memory_order_relaxed) ? 0.0f : m_volume.load(std::memory_order_relaxed);
    std::transform(m_samples.begin(), m_samples.begin() + static_cast<std::ptrdiff_t>(count), interleaved,
                   [gain](float sample) { return sample * gain; });
    DropFrontLocked(frames);
    return frames;
}

void VideoAudioBuffer::Reset(double seconds) {
    std::lock_guard lock(m_mutex);
    m_samples.clear();
    m_headTime = seconds;
    m_refuseBefore = seconds;
}

size_t VideoAudioBuffer::BufferedFrames() const {
    std::lock_guard lock(m_mutex);
    return m_samples.size() / kMixChannels;
}

}  // namespace platform
