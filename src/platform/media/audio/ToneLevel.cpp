/*
 * Measures one frequency by running the averaged channels through a two-term recurrence and taking
 * the magnitude from its last two values.
 */
#include "platform/media/audio/ToneLevel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/media/PcmStream.h"

namespace platform {

float ToneLevel(std::span<const float> interleaved, double frequency, int sampleRate) {
    const size_t frames = interleaved.size() / kMixChannels;
    if (frames == 0 || sampleRate <= 0) return 0.0f;
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / sampleRate);
    double previous = 0.0, beforePrevious = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        double sample = 0.0;
        for (int channel = 0; channel < kMixChannels; ++channel) sample += interleaved[i * kMixChannels + channel];
        sample /= kMixChannels;
        const double current = sample + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    // Rounding can leave a tiny negative power near silence, hence the max before the root.
    const double power = previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    // A sine of amplitude A builds up to about A * frames / 2, so 480 frames at 0.5 give about
    // 120, and 2 * 120 / 480 returns 0.5.
    return static_cast<float>(2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(frames));
}

}  // namespace platform
