#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/media/PcmStream.h"

namespace platform {

// Decoded sound in the mixer format (interleaved stereo float at kMixSampleRate). Clips
// never change once made, so sources on the audio thread read them without locking.
class AudioClip {
public:
    // Takes interleaved stereo samples; a trailing half frame is dropped.
    static std::shared_ptr<const AudioClip> FromStereo(std::string name, std::vector<float> interleaved);
    // Copies a mono signal to both channels.
    static std::shared_ptr<const AudioClip> FromMono(std::string name, std::span<const float> mono);

    const std::string& Name() const { return m_name; }
    size_t FrameCount() const { return m_samples.size() / 2; }
    double Length() const;
    // Interleaved stereo, FrameCount() * 2 floats.
    std::span<const float> Samples() const { return m_samples; }

private:
    AudioClip(std::string name, std::vector<float> samples);

    std::string m_name;
    std::vector<float> m_samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
