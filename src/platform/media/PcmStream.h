#pragma once

#include <cstddef>

namespace platform {

// The mixer's common sample format: interleaved stereo float at 48 kHz.
inline constexpr int kMixSampleRate = 48000;
inline constexpr int kMixChannels = 2;

// A producer of mixer-format samples that the mixer pulls from (a playing video's sound,
// for example). Read may be called from the audio thread; implementations lock.
class PcmStream {
public:
    virtual ~PcmStream() = default;
    // Fills up to frameCount frames (frameCount * kMixChannels floats) and returns how many
    // frames it wrote; fewer than asked means silence for the rest of the block.
    virtual size_t Read(float* interleaved, size_t frameCount) = 0;
};

}  // namespace platform
