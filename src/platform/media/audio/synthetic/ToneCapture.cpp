#include "platform/media/audio/synthetic/ToneCapture.h"

#include <cmath>
#include <numbers>

#include "platform/media/PcmStream.h"

namespace platform {

void ToneCapture::Produce(float* interleaved, size_t frameCount, uint64_t position) {
    const double step = 2.0 * std::numbers::pi * m_frequency / kMixSampleRate;
    for (size_t i = 0; i < frameCount; ++i) {
        // From the frame number, not a running phase, so the tone never drifts.
        const auto sample = static_cast<float>(m_amplitude * std::sin(step * static_cast<double>(position + i)));
        for (int channel = 0; channel < kMixChannels; ++channel) interleaved[i * kMixChannels + channel] = sample;
    }
}

}  // namespace platform
