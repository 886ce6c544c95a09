/*
 * Plays the part of a sound device by rendering the mixer for as much time or as many frames as
 * the caller asks, keeping the sound if capture is on.
 */
#include "platform/media/audio/null/NullAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/media/PcmStream.h"
#include "platform/media/audio/AudioMixer.h"

namespace platform {

NullAudioOutput::NullAudioOutput(AudioMixer& mixer, Capture capture)
    : m_mixer(mixer), m_capture(capture), m_block(kBlockFrames * kMixChannels) {}

void NullAudioOutput::Advance(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) return;
    m_elapsedSeconds += seconds;
    // The small allowance keeps 1/60 * 48000 from landing on 799.999... frames.
    const auto target = static_cast<uint64_t>(std::floor(m_elapsedSeconds * kMixSampleRate + 1e-6));
    // Working from the total time stops rounding from adding up over many short steps.
    if (target > m_renderedFrames) RenderFrames(static_cast<size_t>(target - m_renderedFrames));
}

void NullAudioOutput::AdvanceFrames(size_t frameCount) {
    RenderFrames(frameCount);
    // Moves the clock to match the frames, or a later Advance would render nothing until its time
    // caught up.
    m_elapsedSeconds = static_cast<double>(m_renderedFrames) / kMixSampleRate;
}

void NullAudioOutput::RenderFrames(size_t frameCount) {
    while (frameCount > 0) {
        // m_block holds kBlockFrames frames, so longer requests are split.
        const size_t block = std::min(frameCount, kBlockFrames);
        m_mixer.Render(m_block.data(), block);
        if (m_capture == Capture::Yes)
            m_captured.insert(m_captured.end(), m_block.begin(), m_block.begin() + static_cast<std::ptrdiff_t>(block * kMixChannels));
        frameCount -= block;
        m_renderedFrames += block;
    }
}

}  // namespace platform
