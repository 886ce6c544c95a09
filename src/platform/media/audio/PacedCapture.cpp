/*
 * Makes captured sound from elapsed time instead of a device. Update turns the total seconds into
 * a frame target and has Produce append the missing frames to m_pending. Read copies them out from
 * m_readOffset, and the consumed part is erased by the next Update that makes frames.
 */
#include "platform/media/audio/PacedCapture.h"

#include <algorithm>
#include <cmath>

#include "platform/media/PcmStream.h"

namespace platform {

bool PacedCapture::Open() {
    m_open = true;
    m_lost = false;
    m_elapsed = 0.0;
    m_position = 0;
    m_pending.clear();
    m_readOffset = 0;
    return true;
}

void PacedCapture::Close() {
    m_open = false;
    m_pending.clear();
    m_readOffset = 0;
}

void PacedCapture::Update(double seconds) {
    if (!m_open || m_lost || !std::isfinite(seconds) || seconds <= 0.0) return;
    // Adding up time keeps fractions of a frame: at 48000 Hz, three updates of 0.00001 s reach
    // 0.48, 0.96 and 1.44 frames, so only the third makes one.
    m_elapsed += seconds;
    // The same allowance as the null output's, so both count 800 frames in a 1/60 s frame.
    const auto target = static_cast<uint64_t>(std::floor(m_elapsed * kMixSampleRate + 1e-6));
    if (target <= m_position) return;
    const size_t frames = static_cast<size_t>(target - m_position);
    if (m_readOffset > 0) {
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(m_readOffset));
        m_readOffset = 0;
    }
    const size_t start = m_pending.size();
    m_pending.resize(start + frames * kMixChannels);
    Produce(m_pending.data() + start, frames, m_position);
    m_position = target;
}

size_t PacedCapture::Read(float* interleaved, size_t frameCount) {
    // Once lost, sound still pending is withheld as well, until Open starts over.
    if (m_lost) return 0;
    const size_t frames = std::min(frameCount, (m_pending.size() - m_readOffset) / kMixChannels);
    std::copy_n(m_pending.begin() + static_cast<std::ptrdiff_t>(m_readOffset), frames * kMixChannels, interleaved);
    m_readOffset += frames * kMixChannels;
    return frames;
}

void ClipCapture::Produce(float* interleaved, size_t frameCount, uint64_t position) {
    std::fill(interleaved, interleaved + frameCount * kMixChannels, 0.0f);
    if (!m_clip) return;
    const auto samples = m_clip->Samples();
    const uint64_t total = m_clip->FrameCount();
    // Past the end the zeros already filled in remain. This also keeps the unsigned total -
    // position from wrapping.
    if (position >= total) return;
    const size_t frames = static_cast<size_t>(std::min<uint64_t>(frameCount, total - position));
    std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(position * kMixChannels), frames * kMixChannels, interleaved);
}

}  // namespace platform
